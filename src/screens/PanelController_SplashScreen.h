// The first screen: it shows the version for a fixed time, then leads to the faction scene.
#pragma once

#include "screens/PanelController.h"

namespace Kelvane::Fenwar2 {

/// It has a single panel, which starts shown.
class PanelController_SplashScreen final : public PanelController {
 public:
  Handle<ui::Label> labelVersion;

  PanelController_SplashScreen() { ownLayout = Layout_Name::Singleplayer_Player_SplashScreen; }

  /// The text of `labelVersion`.
  void SetVersion(std::string_view version);

 protected:
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;
  void OnAfterHide(const std::string& panelName) override;

 private:
  Routine HideLater();
};

}  // namespace Kelvane::Fenwar2
