/*
 * Runs as a chain of callbacks: loading starts a routine that waits three seconds and then hides
 * the panels, and the end of that hiding, not the timer, loads the game scene.
 */
#include "screens/PanelController_SplashScreen.h"

#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/util/VeskTools.h"
#include "model/Common.h"
#include "screens/Contexts.h"
#include "screens/Scene_Name.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr float kShowSeconds = 3;

}  // namespace

void PanelController_SplashScreen::OnLoad() {
  PanelController::OnLoad();
  StartRoutine(HideLater());
}

void PanelController_SplashScreen::OnBind() {
  PanelController::OnBind();
  SetVersion(VeskTools::TryFormat(Vesk::Localized("Format_Splash_Version"), Context_Common::Version));
  BindLayouts();
}

void PanelController_SplashScreen::OnUnbind() {
  UnbindLayouts();
  PanelController::OnUnbind();
}

void PanelController_SplashScreen::SetVersion(std::string_view version) { SetText(labelVersion, version); }

Routine PanelController_SplashScreen::HideLater() {
  co_await Seconds{kShowSeconds};
  ReportDelay(HideAllPanels());
}

void PanelController_SplashScreen::OnAfterHide(const std::string& panelName) {
  PanelController::OnAfterHide(panelName);
  // The panel's name is not checked. With a single panel the scene is requested once; a second
  // panel would request it again.
  Vesk::Manager_Scenes::Instance().LoadScene(kSceneGame);
}

}  // namespace Kelvane::Fenwar2
