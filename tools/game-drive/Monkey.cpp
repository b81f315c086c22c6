/*
 * Plays at random by weighted draws, and separately finds the way back to the home screen. Each
 * action draws one whim from a table, by weights that depend on whether a battle is on, and acts
 * through the Hand, or through Input and Display directly. The layout is then compared with the
 * last one seen. Visit counts are shared state: they are reported to the caller, and also steer
 * later taps towards controls tried less. The way home uses no chance, and looks at the current
 * screen afresh at each step.
 */
#include "Monkey.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ModelBody_Level.h"
#include "platform/core/Names.h"
#include "platform/core/World.h"
#include "platform/ui/Probe.h"
#include "platform/ui/Root.h"
#include "screens/Manager_Layouts.h"
#include "screens/StandInScreen.h"

namespace Kelvane::Fenwar2 {
namespace {

using enum Layout_Name;
using Phase = PointerEvent::Phase;

/// Waiting in slow frames is cheap, and tries the game with uneven time as well.
constexpr float kSlowFrameSeconds = 0.3f;
constexpr int kMostHesitantFrames = 5;
constexpr int kMostWatchedFrames = 100;
constexpr int kSmallestWindow = 200;
constexpr int kLargestWindow = 2600;

/// Enough to sit out an advert and the slot machine, and to leave a battle from its deepest screen.
constexpr int kMostStepsHome = 90;
constexpr int kFramesBetweenSteps = 3;

Layout_Name CurrentLayout() { return Manager_Layouts::Instance().CurrLayout(); }

bool IsInBattle() { return CurrentLayout() == Singleplayer_Level_Battle; }

/// Taps the first of the controls that can be reached, and returns its name.
std::string_view TapFirstOf(Hand& hand, const std::vector<std::string_view>& names) {
  // The order of the names is the order of preference: a later name is tapped only if no earlier
  // one has a tap point.
  for (const std::string_view name : names) {
    if (const ui::TapPoint point = ui::FindTapPoint(name); point.pixel) {
      hand.Tap(*point.pixel);
      return name;
    }
  }
  // An empty name means that nothing was tapped. CloseStandInSheet then strikes Escape instead.
  return {};
}

/// Best first.
std::vector<std::string_view> ExitsOfScreen(bool hasAskedToLeave) {
  switch (CurrentLayout()) {
    case Common_DialogBox:
      // A dialog that comes up after a tap on buttonPrev is taken for the question whether to
      // leave, so it is accepted. Other dialogs are turned down where they can be, and accepted
      // only as a last resort.
      if (hasAskedToLeave) return {"buttonAccept"};
      return {"buttonCancel", "buttonReject", "buttonAccept"};
    case Singleplayer_Level_Victory:
    case Singleplayer_Level_Draw:
    case Singleplayer_Level_Defeat:
      return {"buttonCancel", "buttonNext", "buttonBigNext"};
    default:
      return {"buttonCancel", "buttonClose", "buttonPause", "buttonPrev", "buttonBigNext", "widgetLock"};
  }
}

/// A stand-in's sheet lies over whatever layout is current, and may hold game time still, so that a switch beneath
/// waits for it. It is closed as a player would: by its Cancel or, where it has only one button, by that one.
bool CloseStandInSheet(Hand& hand) {
  const StandInScreen* sheet = World::FindActive<StandInScreen>();
  if (!sheet) return false;
  const std::string_view way = sheet->buttonCancel ? "StandInScreen/buttonCancel" : "StandInScreen/buttonAccept";
  if (TapFirstOf(hand, {way}).empty()) hand.Strike(Key::Escape);
  return true;
}

}  // namespace

// The first weight is for menus, the second for battles. They count against their column's sum,
// 108 in menus and 100 in battles, so TapControl has 45 chances in 108 there but 8 in 100 here. A
// zero rules a whim out: Watch in menus, HeadForBattle in battles.
const Monkey::Whim Monkey::kWhims[] = {
    {45, 8, &Monkey::TapControl},    {8, 6, &Monkey::TapAnywhere},     {2, 22, &Monkey::TapTarget},
    {4, 3, &Monkey::TapTwoAtOnce},   {6, 30, &Monkey::DragFromTarget}, {5, 8, &Monkey::MakeStrayGesture},
    {3, 3, &Monkey::StrikeKey},      {25, 14, &Monkey::Hesitate},      {0, 4, &Monkey::Watch},
    {1, 1, &Monkey::LeaveAndReturn}, {1, 1, &Monkey::ResizeWindow},    {8, 0, &Monkey::HeadForBattle},
};

void Monkey::Act(int actions) {
  for (; actions > 0; --actions) {
    (this->*ChooseWhim().act)();
    Application::CancelQuit();
    NoteLayout();
  }
}

const Monkey::Whim& Monkey::ChooseWhim() {
  const auto weight = IsInBattle() ? &Whim::weightInBattle : &Whim::weightInMenus;
  int total = 0;
  for (const Whim& whim : kWhims) total += whim.*weight;
  // The draw must stay below the total, or the search would run off the table. Each whim takes its
  // weight off until the draw turns negative: in menus, 50 becomes 5 after TapControl and -3 after
  // TapAnywhere, which is chosen.
  int draw = _random.Range(0, total);
  return *std::ranges::find_if(kWhims, [&](const Whim& whim) { return (draw -= whim.*weight) < 0; });
}

void Monkey::NoteLayout() {
  // Counts only a change, so staying on a layout adds nothing. It looks once after each action: a
  // layout that comes and goes within one action isn't counted.
  if (std::exchange(_layout, CurrentLayout()) != CurrentLayout()) ++_visits[std::string(EnumName(_layout))];
}

Vec2 Monkey::AnyPixel() { return {_random.Range(0, Display::width), _random.Range(0, Display::height)}; }

Vec2 Monkey::AnyTarget() {
  // The list must not be empty. Both uses below check that first.
  const auto any = [this](const auto& list) { return list[_random.Range(0, static_cast<int>(list.size()))]; };
  const auto& buildings = Zelt::ModelBody_Level::Body()._buildings;
  if (IsInBattle() && !buildings.empty()) return ui::Root::ToPixel(any(buildings)->position);
  const std::vector<ui::Touchable> controls = ui::Touchables();
  return controls.empty() ? AnyPixel() : any(controls).pixel;
}

void Monkey::TapControl() {
  const ui::Touchable* chosen = nullptr;
  int* chosenVisits = nullptr;
  float bestAppeal = -1;
  const std::vector<ui::Touchable> controls = ui::Touchables();
  for (const ui::Touchable& control : controls) {
    // The lookup adds a control at zero as soon as it is seen, so Visits also lists those never
    // tapped. References into a std::map survive later insertions, which lets chosenVisits outlast
    // the loop.
    int& visits = _visits[fmt::format("{}/{}", EnumName(CurrentLayout()), control.name)];
    // Visits shrink the range of the draw: an untried control can reach 1, one with 3 visits only
    // 0.5, one with 8 only a third. A much tapped control can still win, but seldom.
    const float appeal = _random.Value() / std::sqrt(1.0f + static_cast<float>(visits));
    if (appeal <= bestAppeal) continue;
    bestAppeal = appeal;
    chosen = &control;
    chosenVisits = &visits;
  }
  if (!chosen) return Hesitate();
  // Counted through the pointer found before the tap, so the tap is booked on the layout where it
  // was made, even if it leads to another.
  ++*chosenVisits;
  _hand.Tap(chosen->pixel);
}

void Monkey::HeadForBattle() { TapFirstOf(_hand, {"buttonClose", "buttonPlay", "buttonNext"}); }

void Monkey::TapAnywhere() { _hand.Tap(AnyPixel()); }

void Monkey::TapTarget() {
  // Chosen once, so that all of the one to three taps hit the same pixel, even if the first one
  // changes the screen.
  const Vec2 pixel = AnyTarget();
  for (int taps = _random.Range(1, 4); taps > 0; --taps) _hand.Tap(pixel);
}

void Monkey::TapTwoAtOnce() {
  const Vec2 pixels[] = {AnyTarget(), AnyTarget()};
  for (const Phase phase : {Phase::Down, Phase::Up}) {
    // Both fingers are fed before the frame runs, so the game gets the two presses in one frame
    // and the two releases in the next.
    for (const int finger : {0, 1}) Input::Feed({phase, finger, pixels[finger]});
    _hand.RunFrames(1);
  }
}

void Monkey::DragFromTarget() {
  const Vec2 from = AnyTarget();
  _hand.Drag(from, _random.Value() < 0.7f ? AnyTarget() : AnyPixel());
}

// One event on its own, so that a finger stays down across screens, or lifts without having pressed.
void Monkey::MakeStrayGesture() {
  // Range leaves out its upper end, hence the + 1 to let Wheel be drawn too.
  Input::Feed({.phase = static_cast<Phase>(_random.Range(0, static_cast<int>(Phase::Wheel) + 1)),
               .id = _random.Range(PointerEvent::kRightButton, 2),
               .position = AnyTarget(),
               .scroll = _random.Range(-5.0f, 5.0f)});
  _hand.RunFrames(1);
}

void Monkey::StrikeKey() {
  _hand.Strike(_random.Value() < 0.3f ? Key::Escape
                                      : static_cast<Key>(_random.Range(0, static_cast<int>(Key::F12) + 1)));
}

void Monkey::Hesitate() {
  // One to five frames of up to 0.3 s each, so at most 1.5 s of game time.
  for (int frames = _random.Range(1, kMostHesitantFrames + 1); frames > 0; --frames) {
    _hand.RunSlowFrame(_random.Range(0.0f, kSlowFrameSeconds));
  }
}

void Monkey::Watch() {
  // Checks before each frame, so it stops as soon as the battle is left. The longest watch is 99
  // frames, or 29.7 s of game time.
  for (int frames = _random.Range(0, kMostWatchedFrames); frames > 0 && IsInBattle(); --frames) {
    _hand.RunSlowFrame(kSlowFrameSeconds);
  }
}

void Monkey::LeaveAndReturn() {
  Application::SetFocused(false);
  // Half of the time the game only loses focus, and half of the time it is paused as well. Both
  // are undone below, so the next action finds it running and focused.
  Application::SetPaused(_random.Value() < 0.5f);
  Hesitate();
  Application::SetPaused(false);
  Application::SetFocused(true);
}

void Monkey::ResizeWindow() {
  const int width = std::exchange(Display::width, _random.Range(kSmallestWindow, kLargestWindow));
  const int height = std::exchange(Display::height, _random.Range(kSmallestWindow, kLargestWindow));
  // Runs frames at the new size before TapControl asks where the controls are. The old size comes
  // back only after the tap.
  Hesitate();
  TapControl();
  Display::width = width;
  Display::height = height;
}

bool FindWayHome(Hand& hand) {
  // Lifts whatever a stray gesture may have left pressed. The pointers are the same as those
  // MakeStrayGesture draws from.
  for (int pointer = PointerEvent::kRightButton; pointer < 2; ++pointer) Input::Feed({Phase::Cancel, pointer});
  bool hasAskedToLeave = false;
  for (int step = 0; step < kMostStepsHome; ++step) {
    // Gives the last tap time to work before the screen is judged again. With 90 steps of three
    // 0.3 s frames, the search gives up after 81 s of game time.
    for (int frame = 0; frame < kFramesBetweenSteps; ++frame) hand.RunSlowFrame(kSlowFrameSeconds);
    if (CloseStandInSheet(hand)) continue;
    // A switch of layout is under way, so nothing is tapped until it is done. The step still
    // counts, and hasAskedToLeave is kept for the screen that follows.
    if (Manager_Layouts::Instance().NextLayout() != Undefine) continue;
    if (CurrentLayout() == Singleplayer_Game_Factions && ui::FindTapPoint("buttonPlayerSettings").pixel) return true;
    // True only straight after a tap on buttonPrev. Any other tap, or none, clears it, so a later
    // dialog is cancelled first again.
    hasAskedToLeave = TapFirstOf(hand, ExitsOfScreen(hasAskedToLeave)) == "buttonPrev";
  }
  return false;
}

}  // namespace Kelvane::Fenwar2
