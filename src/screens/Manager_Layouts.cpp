/*
 * Runs one switch at a time as a routine: hide broadcast, wait, show broadcast, wait.
 */
#include "screens/Manager_Layouts.h"

namespace Kelvane::Fenwar2 {

void Manager_Layouts::Show(Layout_Name layout, std::string args) {
  if (layout != Layout_Name::Undefine) StartSwitch(layout, std::move(args));
}

void Manager_Layouts::ShowMain(std::string args) { StartSwitch(MainLayout, std::move(args)); }

void Manager_Layouts::StartSwitch(Layout_Name layout, std::string args) {
  _switch.Stop();
  _switch = StartRoutine(Switch(layout, std::move(args)));
}

Routine Manager_Layouts::Switch(Layout_Name layout, std::string args) {
  // Cleared before each broadcast, because SetDelay only ever raises it: reports of 0.2 and 0.5
  // seconds during onHide make the wait 0.5.
  _delay = 0;
  _nextLayout = layout;
  onHide(layout, args);
  co_await Seconds{_delay};

  _delay = 0;
  _prevLayout = _currLayout;
  _currLayout = layout;
  onShow(layout, args);
  co_await Seconds{_delay};

  _nextLayout = Layout_Name::Undefine;
}

}  // namespace Kelvane::Fenwar2
