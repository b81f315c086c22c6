// The pause menu.
#pragma once

#include "screens/Shell.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Play resumes the battle. Prev leaves it and Next restarts it, both after a question.
class PanelController_Navigator final : public Shell {
 public:
  PanelController_Navigator() : Shell(Layout_Name::Singleplayer_Level_Navigator) {}

 protected:
  bool HidesEntirelyFor(Layout_Name layout) const override;
  void OnClickButtonPrev() override;
  void OnClickButtonPlay() override;
  void OnClickButtonNext() override;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
