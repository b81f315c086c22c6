// The credits, which fade in, roll by, fade out and begin again until the player taps the background.
#pragma once

#include "platform/ui/ScrollView.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2 {

class PanelController_Credits final : public MenuScreen {
 public:
  Handle<ui::ScrollView> panelScrollView;
  /// In seconds: fading in, rolling, and fading out.
  float _authorsShowTime = 2;
  float _authorsPlayTime = 20;
  float _authorsHideTime = 2;

  PanelController_Credits() : MenuScreen(Layout_Name::Common_Credits) {}

 protected:
  void OnFrame() override;
  void OnBeforeShow(const std::string& panelName) override;
  void OnAfterHide(const std::string& panelName) override;

 private:
  void Rewind();
  void Pose(float alpha, float rolled);

  bool _running = false;
  float _timer = 0;
};

}  // namespace Kelvane::Fenwar2
