/*
 * Turns touches into the look and values of buttons, toggles, bars and sliders. Hover and press
 * only set flags on a button, and each animation step eases its face and tint towards them.
 * Toggles and bars store a new value before they notify, and a call that changes nothing notifies
 * nobody. A slider reads the touch through the inverse of the geometry that places a bar's thumb,
 * so Region, ThumbPosition and ValueAt must change together.
 */
#include "platform/ui/Controls.h"

#include <utility>

#include "platform/core/Clock.h"
#include "platform/ui/Skin.h"
#include "platform/ui/Tween.h"

namespace Kelvane::ui {
namespace {

constexpr float kHoverScale = 1.04f;
constexpr float kPressScale = 0.93f;
constexpr float kFeedbackStrength = 24;

Toggle* currentToggle = nullptr;

void CatchTouches(const Object& object) {
  if (Widget* widget = object.Get<Widget>()) widget->catchesTouches = true;
}

bool IsVertical(Direction direction) {
  return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool IsReversed(Direction direction) {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

}  // namespace

void Button::OnCreate() {
  CatchTouches(Owner());
  ShowState(1);
}

void Button::OnClick() {
  if (Touch::Current().IsRightButton()) return;
  // A tap may begin and end within one frame, and must still be seen.
  if (face) face->SetLocalScale(kPressScale);
  if (!silent) Skin::Instance().PlayClick();
  onClick();
}

void Button::OnAnimate() { ShowState(SpringBlend(kFeedbackStrength, Clock::UnscaledDeltaTime())); }

void Button::OnDisable() {
  _hovered = _pressed = false;
  ShowState(1);
}

void Button::ShowState(float blend) {
  if (tinted) tinted->color = Lerp(tinted->color, _hovered || _pressed ? highlightColor : defaultColor, blend);
  if (!face) return;
  const float wanted = _pressed ? kPressScale : _hovered ? kHoverScale : 1;
  const float scale = face->LocalScale().x;
  // Lerp alone would come ever closer without arriving, so the last 0.002 is jumped; from then on
  // the scales are equal and nothing is set.
  if (scale != wanted) face->SetLocalScale(std::abs(scale - wanted) < 0.002f ? wanted : Lerp(scale, wanted, blend));
}

Toggle* Toggle::Current() { return currentToggle; }

void Toggle::OnCreate() {
  CatchTouches(Owner());
  ShowState();
}

void Toggle::OnFirstFrame() {
  if (startsOn) SetOn(true);
}

void Toggle::OnClick() {
  // In a group a click asks for on, which SetOn ignores when the toggle is on already; without a
  // group it flips.
  if (!Touch::Current().IsRightButton()) SetOn(!group.empty() || !_on);
}

void Toggle::SetOn(bool on, bool notify) {
  if (on == _on) return;
  // Done while _on is still false here: the sweep meets this toggle too, and SetOn(false) then
  // returns at once.
  if (on && !group.empty()) SwitchOthersOff();
  _on = on;
  ShowState();
  if (!notify) return;
  // Saved and put back, since a listener may switch another toggle and so run a second onChange
  // inside this one.
  Toggle* const outer = std::exchange(currentToggle, this);
  onChange();
  currentToggle = outer;
}

void Toggle::SwitchOthersOff() {
  const Object* top = &Owner();
  while (top->Parent()) top = top->Parent();
  for (Toggle* other : top->GetAllInChildren<Toggle>()) {
    if (other->group == group) other->SetOn(false);
  }
}

void Toggle::ShowState() {
  if (shownWhenOn) shownWhenOn->SetActive(_on);
  if (shownWhenOff) shownWhenOff->SetActive(!_on);
}

void ProgressBar::SetValue(float value, bool notify) {
  value = std::isnan(value) ? 0 : Clamp01(value);
  if (value == _value) return;
  _value = value;
  if (notify) onChange();
}

Vec3 ProgressBar::ThumbPosition() const {
  if (!foreground) return Owner().WorldPosition();
  // A region between equal values has its centre at the value: left to right, 0.25 on a foreground
  // 200 wide gives (0.25 - 0.5) * 200 = -50.
  const Vec2 local = (Region(_value, _value).Center() - 0.5f) * foreground->Size();
  return foreground->Owner().ToWorld(Vec3(local, 0));
}

void ProgressBar::ShowValue() {
  if (!foreground) return;
  foreground->region = Region(0, _value);
  foreground->Place();
  if (thumb) thumb->SetWorldPosition(ThumbPosition());
}

Rect ProgressBar::Region(float from, float to) const {
  // Right to left, the part from 0 to 0.3 starts at 1 - 0.3 = 0.7.
  const float start = IsReversed(direction) ? 1 - to : from;
  return IsVertical(direction) ? Rect{0, start, 1, to - from} : Rect{start, 0, to - from, 1};
}

float ProgressBar::ValueAt(Vec2 point) const {
  if (!foreground) return _value;
  const Vec2 share = Vec2(foreground->Owner().ToLocal(Vec3(point, 0))) / foreground->Size() + 0.5f;
  const float along = IsVertical(direction) ? share.y : share.x;
  return IsReversed(direction) ? 1 - along : along;
}

void Slider::OnCreate() { CatchTouches(Owner()); }

void Slider::OnPress(bool down) {
  if (down) OnDrag({});
}

void Slider::OnDrag(Vec2 /*delta*/) {
  // The value comes from the touch's position, not from the movement, so a press can share this
  // path; SetValue clamps points beyond the ends.
  if (!Touch::Current().IsRightButton()) SetValue(ValueAt(Touch::Current().position));
}

}  // namespace Kelvane::ui
