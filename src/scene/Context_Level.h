// The object that starts the battle scene.
#pragma once

#include "screens/Contexts.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Has the current level loaded afresh and shows its briefing. A level that can't be played leads back to the map.
/// The battle begins when its layout first shows, and forfeits a free spin that the map still offers.
class Context_Level final : public Context_Common {
 public:
  void UpdateInputTest() override;

 protected:
  void OnLoad() override;
  void OnInit() override;
  void OnBind() override;
  void OnUnbind() override;

 private:
  Routine WatchForRefusal();
  void OnShowLayout(Layout_Name layout, const std::string& args);

  bool _hasBattleBegun = false;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
