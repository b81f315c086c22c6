/*
 * Puts the battle scene together in a fixed order: the level's context, the battlefield, then the
 * interface with its layers. The pause menu is the menus' shell with other texts and a ribbon. The
 * common screens are added last, after the level's own.
 */
#include "app/views/LevelScene.h"

#include "app/theme/Screens.h"
#include "app/views/BattlefieldView.h"
#include "app/views/CommonScreens.h"
#include "app/views/MenuScenes.h"
#include "app/views/ShellView.h"
#include "scene/Context_Level.h"
#include "scene/screens/PanelController_Navigator.h"

namespace Kelvane::Fenwar2 {

using namespace theme;
using namespace Singleplayer::Level;

namespace {

void AddPauseMenu(Object& interface) {
  auto& menu = Screen<PanelController_Navigator>(interface);
  Object& panel =
      BuildShell(menu, {"String_Level_Leave", "Icon_Common_Logout_1"}, {"String_Level_Resume", "Icon_Common_Play"},
                 {"String_Level_Restart", "Icon_Common_Sync_1"});
  Object& band = Picture(panel, "Ribbon", At({0, 30}, {460, 92}), "Ribbon_Blue").Owner();
  Text(band, "labelPaused", Anchors::Fill(80, 14, 80, 30), Font::Title, 40, "String_Level_Paused");
}

}  // namespace

void BuildLevelScene(Object& scene) {
  scene.CreateChild("Context_Level").Add<Context_Level>();
  // Comes before BuildBattlefield, so that the menus' pictures are let go before the battlefield
  // is built.
  ReleaseMenuPictures();
  BuildBattlefield(scene);
  Object& interface = Interface(scene);
  AddBattleHud(interface);
  AddTutorial(interface);
  AddLevelScreens(interface);
  AddPauseMenu(interface);
  AddCommonScreens(interface, Scene_Name::Singleplayer_Level);
}

}  // namespace Kelvane::Fenwar2
