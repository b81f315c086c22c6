// The object that starts the battle scene.
#pragma once

#include "screens/Contexts.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Has the current level loaded afresh and shows its briefing. A level that can't be played leads back to the map.
class Context_Level final : public Context_Common {
 public:
  void UpdateInputTest() override;

 protected:
  void OnLoad() override;
  void OnInit() override;

 private:
  Routine WatchForRefusal();
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
