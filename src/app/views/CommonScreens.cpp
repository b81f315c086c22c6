#include "app/views/CommonScreens.h"

#include "app/theme/Screens.h"
#include "app/views/FactionViews.h"
#include "app/views/JournalViews.h"
#include "app/views/PopupViews.h"
#include "app/views/SettingsViews.h"
#include "app/views/SlotsView.h"
#include "app/views/SocialViews.h"

namespace Kelvane::Fenwar2 {

void AddCommonScreens(Object& interface, Scene_Name scene) {
  // The menu screens. Only one is shown at a time, so their order doesn't matter.
  AddSkillScreens(interface);
  AddFactionSettings(interface);
  AddJournalScreens(interface);
  AddPlayerSettings(interface);
  AddCredits(interface);
  AddFriendLists(interface);
  AddContestLists(interface);

  AddDialogBox(interface);
  AddMessageBox(interface, scene == Scene_Name::Singleplayer_Level);
  // Over the messages, which would cover its button for the few seconds in which it can be pressed.
  if (scene == Scene_Name::Singleplayer_Campaign) AddSlots(interface);
  theme::FadeFromBlack(interface);
}

}  // namespace Kelvane::Fenwar2
