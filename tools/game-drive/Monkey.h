// A player who does anything at any moment, and one who only wants to get back to the home screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Hand.h"
#include "platform/core/Random.h"
#include "screens/Layout_Name.h"

namespace Kelvane::Fenwar2 {

/// Blind taps seldom get past the first menus, so it mostly aims at controls, and prefers those it has tried least.
class Monkey {
 public:
  explicit Monkey(Hand& hand) : _hand(hand) {}

  /// A quit that it brings about is called off.
  void Act(int actions);

  /// How often it came to each layout, and tapped each "Layout/control".
  [[nodiscard]] const std::map<std::string, int>& Visits() const { return _visits; }

 private:
  struct Whim {
    int weightInMenus;
    int weightInBattle;
    void (Monkey::*act)();
  };
  static const Whim kWhims[];

  const Whim& ChooseWhim();
  void NoteLayout();
  Vec2 AnyPixel();
  /// A building in a battle, or else a control.
  Vec2 AnyTarget();

  void TapControl();
  void HeadForBattle();
  void TapAnywhere();
  void TapTarget();
  void TapTwoAtOnce();
  void DragFromTarget();
  void MakeStrayGesture();
  void StrikeKey();
  void Hesitate();
  void Watch();
  void LeaveAndReturn();
  void ResizeWindow();

  Hand& _hand;
  RandomSource _random{"Monkey"};
  std::map<std::string, int> _visits;
  Layout_Name _layout = Layout_Name::Undefine;
};

/// Leaves screen after screen by their buttons. False when that doesn't end on a working faction carousel.
bool FindWayHome(Hand& hand);

}  // namespace Kelvane::Fenwar2
