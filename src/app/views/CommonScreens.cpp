#include "app/views/CommonScreens.h"

#include "app/theme/Screens.h"
#include "app/views/FactionViews.h"
#include "app/views/JournalViews.h"
#include "app/views/PopupViews.h"

namespace Kelvane::Fenwar2 {

void AddCommonScreens(Object& interface, [[maybe_unused]] Scene_Name scene) {
  // The menu screens. Only one is shown at a time, so their order doesn't matter.
  AddSkillScreens(interface);
  AddFactionSettings(interface);
  AddJournalScreens(interface);

  AddDialogBox(interface);
  AddMessageBox(interface);
  theme::FadeFromBlack(interface);
}

}  // namespace Kelvane::Fenwar2
