/*
 * Gives the three buttons of the pause menu their ways out. Play shows the battle layout at once,
 * while the other two go through AskToLoad, which loads a scene only when the player accepts the
 * dialog.
 */
#include "scene/screens/PanelController_Navigator.h"

#include "framework/lifecycle/Manager_Scenes.h"
#include "platform/ui/TextTable.h"
#include "screens/Dialogs.h"
#include "screens/Scene_Name.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

void AskToLoad(const char* scene, std::string_view headerKey, std::string_view messageKey, std::string icon) {
  // Captures the pointer, not the text, so the scene name must outlive the dialog.
  const auto onAnswer = [scene](DialogButton button) {
    if (button == DialogButton::Accept) Vesk::Manager_Scenes::Instance().LoadScene(scene);
  };
  AskPlayer({ui::Localize(headerKey), ui::Localize(messageKey), std::move(icon),
             Layout_Name::Singleplayer_Level_Navigator, onAnswer});
}

}  // namespace

bool PanelController_Navigator::HidesEntirelyFor(Layout_Name layout) const {
  using enum Layout_Name;
  // Relies on the order of Layout_Name: a layout declared anywhere from the briefing to the defeat
  // counts, so one inserted between them is included too.
  const bool isBriefingOrResult = layout >= Singleplayer_Level_Briefing && layout <= Singleplayer_Level_Defeat;
  return layout == Singleplayer_Level_Battle || isBriefingOrResult || Shell::HidesEntirelyFor(layout);
}

void PanelController_Navigator::OnClickButtonPrev() {
  AskToLoad(kSceneCampaign, "String_Dialogs_Header_LevelExit", "String_Dialogs_Message_LevelExit",
            "Icon_Common_Logout_1");
}

void PanelController_Navigator::OnClickButtonPlay() {
  Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Level_Battle);
}

void PanelController_Navigator::OnClickButtonNext() {
  // Loading the level's scene again is what restarts it.
  AskToLoad(kSceneLevel, "String_Dialogs_Header_LevelRestart", "String_Dialogs_Message_LevelRestart",
            "Icon_Common_Sync_1");
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
