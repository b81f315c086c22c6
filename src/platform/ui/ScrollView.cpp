/*
 * Moves a content object behind its window and keeps a scroll bar in step with it. Drags move the
 * content at once, while OnAnimate either measures the drag's speed, follows a spring or lets the
 * content coast, in that order of precedence. Positions are held against Limits, which is worked
 * out anew at each call, so changes to the content take effect by themselves. The bar reads the
 * view through DragAmount and steers it through SetDragAmount.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Clock.h"
#include "platform/ui/Tween.h"

namespace Kelvane::ui {
namespace {

/// The rate at which coasting content loses its speed, per second.
constexpr float kFriction = 4;
constexpr float kVelocitySmoothing = 25;
constexpr float kSlowestCoast = 8;
constexpr float kSpringBackStrength = 13;
// Beyond the limits the content follows only this share of a drag: 100 units become 35.
constexpr float kOverdragShare = 0.35f;
constexpr float kUnitsPerNotch = 110;
constexpr float kArrived = 0.1f;
constexpr float kSmallestHandle = 0.12f;

// A widget stands for all that lies below it.
void AddWidgetsBelow(const Object& object, Vec2 origin, std::optional<Rect>& bounds) {
  // Local positions are added up from the content down, without scale or rotation. An object
  // without a widget is searched further; if no active widget turns up, the bounds stay unset.
  for (const Object* child : object.Children()) {
    if (!child->IsActive()) continue;
    const Vec2 center = origin + Vec2(child->LocalPosition());
    if (const Widget* widget = child->Get<Widget>()) {
      const Vec2 min = center - widget->Size() / 2.0f;
      const Vec2 max = center + widget->Size() / 2.0f;
      bounds =
          Rect::FromCorners(bounds ? glm::min(min, bounds->Min()) : min, bounds ? glm::max(max, bounds->Max()) : max);
    } else {
      AddWidgetsBelow(*child, center, bounds);
    }
  }
}

}  // namespace

void ScrollView::OnCreate() {
  if (Widget* window = Owner().Get<Widget>()) window->catchesTouches = true;
}

void ScrollView::OnDisable() {
  _dragging = false;
  _velocity = {};
}

Vec2 ScrollView::WindowSize() const {
  const Widget* window = Owner().Get<Widget>();
  return window ? window->Size() : Vec2{};
}

Vec2 ScrollView::Position() const { return content ? Vec2(content->LocalPosition()) : Vec2{}; }

// Speed that decays at rate k covers v / k in all: 400 units per second at a friction of 4 go 100
// units further. The limits are not applied here.
Vec2 ScrollView::Destination() const { return _springTarget.value_or(Position() + _velocity / kFriction); }

std::optional<Rect> ScrollView::Area() const {
  std::optional<Rect> area = bounds;
  if (!area && content) AddWidgetsBelow(*content, {}, area);
  return area;
}

Rect ScrollView::Limits() const {
  const std::optional<Rect> area = Area();
  if (!area) return {};

  // For a window 300 high and an area from y = -1000 to 0, the positions run from 150, showing the
  // top, to 850, showing the bottom. An area from -100 to 0 gives 150 and -50, which cross: a
  // vertical view then stays at 150, others at the middle, 50.
  const Vec2 half = WindowSize() / 2.0f - padding;
  Vec2 min = half - area->Max();
  Vec2 max = -half - area->Min();
  if (min.x > max.x) min.x = max.x = (min.x + max.x) / 2;
  if (min.y > max.y) min.y = max.y = movement == Movement::Vertical ? min.y : (min.y + max.y) / 2;
  // An axis that doesn't move gets the limits 0 and 0, which holds the content at 0 there.
  return Rect::FromCorners(min * Axes(), max * Axes());
}

void ScrollView::SetPosition(Vec2 position) {
  _springTarget.reset();
  _velocity = {};
  Move(position);
}

void ScrollView::SetDragAmount(Vec2 amount) {
  const Rect limits = Limits();
  // The content's left shows at the greatest x but its top at the least y, so only x is reversed.
  SetPosition(limits.Min() + Vec2(1 - amount.x, amount.y) * limits.Size());
}

Vec2 ScrollView::DragAmount() const {
  const Rect limits = Limits();
  const Vec2 from = Position() - limits.Min();
  return {limits.width > 0 ? 1 - from.x / limits.width : 0, limits.height > 0 ? from.y / limits.height : 0};
}

void ScrollView::SpringTo(Vec2 position, float strength) {
  _velocity = {};
  _springTarget = position;
  _springStrength = strength;
}

void ScrollView::RestrictWithinBounds() { Move(Restricted(Position())); }

void ScrollView::OnPress(bool down) {
  // Stops coasting but not a spring, which ends when a drag starts. With a carousel's handler the
  // speed is kept.
  if (down && !onDragFinished) _velocity = {};
}

void ScrollView::OnDragStart() {
  // Moves nothing, but ends any spring and coasting.
  SetPosition(Position());
  _dragging = true;
  _draggedThisFrame = {};
}

void ScrollView::OnDrag(Vec2 delta) {
  delta *= Axes();
  const Vec2 wanted = Position() + delta;
  const Vec2 inside = Restricted(wanted);
  if (dragEffect == DragEffect::MomentumAndSpring) {
    // Clamping leaves a position inside the limits unchanged, so the exact comparison tells which
    // axis is beyond them.
    for (const int axis : {0, 1}) delta[axis] *= wanted[axis] == inside[axis] ? 1 : kOverdragShare;
  } else {
    delta = inside - Position();
  }
  _draggedThisFrame += delta;
  Move(Position() + delta);
}

void ScrollView::OnDragEnd() {
  _dragging = false;
  if (dragEffect == DragEffect::None) _velocity = {};
  // Called last, so that a spring started by the handler isn't disturbed afterwards.
  onDragFinished();
}

void ScrollView::OnWheel(float notches) {
  if (onWheel) return onWheel(notches);
  const Vec2 step = movement == Movement::Horizontal ? Vec2(kUnitsPerNotch, 0) : Vec2(0, -kUnitsPerNotch);
  // Notches add to the target of a spring under way, so quick ones accumulate. Holding the old
  // target to the limits first keeps turns beyond the end from piling up.
  SpringTo(Restricted(_springTarget.value_or(Position())) + step * notches, kSpringBackStrength);
}

void ScrollView::OnAnimate() {
  const float seconds = Clock::UnscaledDeltaTime();
  if (seconds <= 0) return;
  if (_dragging) {
    // Frames without movement pull the speed towards zero, so a finger that rests before lifting
    // doesn't fling the content.
    _velocity = Lerp(_velocity, _draggedThisFrame / seconds, SpringBlend(kVelocitySmoothing, seconds));
    _draggedThisFrame = {};
  } else if (_springTarget) {
    Spring(seconds);
  } else {
    Coast(seconds);
  }
}

void ScrollView::Spring(float seconds) {
  const Vec2 target = Restricted(*_springTarget);
  const Vec2 position = Lerp(Position(), target, SpringBlend(_springStrength, seconds));
  // SetPosition also clears the target, which ends the spring.
  if (glm::distance(position, target) < kArrived) return SetPosition(target);
  Move(position);
}

void ScrollView::Coast(float seconds) {
  const Vec2 position = Position() + _velocity * seconds;
  const Vec2 inside = Restricted(position);
  for (const int axis : {0, 1}) {
    _velocity[axis] *= 1 - SpringBlend(position[axis] == inside[axis] ? kFriction : 8 * kFriction, seconds);
  }
  if (glm::length(_velocity) < kSlowestCoast) _velocity = {};

  // This runs at rest too, so content left outside by a change of its limits is brought back:
  // gradually with the spring effect, otherwise at once.
  const bool springs = dragEffect == DragEffect::MomentumAndSpring && glm::distance(position, inside) >= kArrived;
  Move(springs ? Lerp(position, inside, SpringBlend(kSpringBackStrength, seconds)) : inside);
}

Vec2 ScrollView::Axes() const { return {movement != Movement::Vertical, movement != Movement::Horizontal}; }

Vec2 ScrollView::Restricted(Vec2 position) const {
  const Rect limits = Limits();
  return glm::clamp(position, limits.Min(), limits.Max());
}

void ScrollView::Move(Vec2 position) {
  if (content && position != Position()) content->SetLocalPosition(position);
}

void ScrollBar::OnCreate() {
  if (Widget* area = Owner().Get<Widget>()) area->catchesTouches = true;
}

int ScrollBar::Axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

float ScrollBar::HandlePosition() const {
  if (!view) return Value();
  // Clamped because an overdragged view reports amounts outside 0 to 1.
  const float amount = Clamp01(view->DragAmount()[Axis()]);
  return direction == Direction::LeftToRight || direction == Direction::TopToBottom ? amount : 1 - amount;
}

void ScrollBar::ShowValue() {
  if (view) {
    const float window = view->WindowSize()[Axis()];
    const float travel = view->Limits().Size()[Axis()];
    // A window of 300 with a travel of 700 gives a handle of 0.3. Without travel it fills the bar,
    // whose alpha of 0 also keeps touches off it.
    handleSize = travel > 0 ? std::max(kSmallestHandle, window / (window + travel)) : 1;
    if (Widget* area = Owner().Get<Widget>()) area->color.a = travel > 0 ? 1 : 0;
  }
  const float start = HandlePosition() * (1 - handleSize);
  if (foreground) foreground->region = Region(start, start + handleSize);
}

// The handle is held where it was taken; a press beside it takes it by its middle.
void ScrollBar::OnPress(bool down) {
  if (!down) return;
  // The grip is the touch's distance from the handle's start. On a handle from 0.35 to 0.65, a
  // touch at 0.4 grips at 0.05; one at 0.9 gives 0.55, beyond the size of 0.3, and becomes 0.15.
  _grip = ValueAt(Touch::Current().position) - HandlePosition() * (1 - handleSize);
  if (_grip < 0 || _grip > handleSize) _grip = handleSize / 2;
  OnDrag({});
}

void ScrollBar::OnDrag(Vec2 /*delta*/) {
  // A handle of full length has no room to slide, and the division below would be by zero.
  if (handleSize >= 1) return;
  SetValue((ValueAt(Touch::Current().position) - _grip) / (1 - handleSize));
  if (!view) return;
  // Starts from the present amounts, so that the other axis keeps its own.
  Vec2 amount = view->DragAmount();
  amount[Axis()] = direction == Direction::LeftToRight || direction == Direction::TopToBottom ? Value() : 1 - Value();
  view->SetDragAmount(amount);
}

}  // namespace Kelvane::ui
