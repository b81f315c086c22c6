// The one switch between screens. Screens never call each other: they listen to its two broadcasts.
#pragma once

#include <string>

#include "framework/lifecycle/VeskSingleton.h"
#include "platform/core/Delegate.h"
#include "screens/Layout_Name.h"

namespace Kelvane::Fenwar2 {

/// A switch tells every screen to hide unless the layout is its own, waits for the slowest, makes the layout current,
/// tells its screens to show, and waits again.
class Manager_Layouts : public Vesk::VeskSingleton<Manager_Layouts> {
 public:
  static inline Multicast<Layout_Name, const std::string&> onHide;
  static inline Multicast<Layout_Name, const std::string&> onShow;

  /// The scene's home layout.
  Layout_Name MainLayout = Layout_Name::Undefine;

  /// Abandons a running switch where it stands. Undefine changes nothing.
  void Show(Layout_Name layout, std::string args = {});
  void ShowMain(std::string args = {});

  Layout_Name CurrLayout() const { return _currLayout; }
  Layout_Name PrevLayout() const { return _prevLayout; }
  /// The target of the running switch; Undefine when there is none.
  Layout_Name NextLayout() const { return _nextLayout; }

  float Delay() const { return _delay; }
  /// How a screen reports the seconds that its animation needs. The longest of a broadcast is kept.
  void SetDelay(float seconds) { _delay = std::max(_delay, seconds); }

 private:
  void StartSwitch(Layout_Name layout, std::string args);
  Routine Switch(Layout_Name layout, std::string args);

  Layout_Name _currLayout = Layout_Name::Undefine;
  Layout_Name _prevLayout = Layout_Name::Undefine;
  Layout_Name _nextLayout = Layout_Name::Undefine;
  float _delay = 0;
  RoutineHandle _switch;
};

}  // namespace Kelvane::Fenwar2
