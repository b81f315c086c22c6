/*
 * Turns pointer events into press, drag, click, hover and wheel calls on the components of the
 * object under the pointer. Route records the touch and passes it on: Begin stores a press under
 * the pointer's id, Move decides when it has become a drag, and End removes it and decides whether
 * it was a click. A moving pointer without a press only hovers.
 */
#include "platform/ui/Touch.h"

#include <utility>

#include "platform/core/Clock.h"
#include "platform/ui/Root.h"
#include "platform/ui/TouchRouter.h"

namespace Kelvane::ui {
namespace {

/// How far a touch may wander, in interface units, and still be a tap.
constexpr float kDragThreshold = 12;
constexpr double kDoubleClickSeconds = 0.35;
constexpr float kDoubleClickReach = 48;

// Route hands out references to this one, so the delta that Move fills in also reaches handlers
// through Touch::Current().
Touch currentTouch;

// Reaches each active and enabled target on the object itself, but none above it. A null object is
// ignored, so callers can pass on whatever lies under the pointer, even nothing.
template <class... Args>
void Tell(Object* object, void (TouchTarget::*event)(Args...), Args... args) {
  if (!object) return;
  // By index, since a handler may add components.
  for (std::size_t i = 0; i < object->Components().size(); ++i) {
    auto* target = dynamic_cast<TouchTarget*>(object->Components()[i].get());
    if (target && target->IsActiveAndEnabled()) (target->*event)(args...);
  }
}

TouchTarget* NearestThat(bool (TouchTarget::*wants)() const, Object* object) {
  for (; object; object = object->Parent()) {
    for (const auto& component : object->Components()) {
      auto* target = dynamic_cast<TouchTarget*>(component.get());
      if (target && target->IsActiveAndEnabled() && (target->*wants)()) return target;
    }
  }
  return nullptr;
}

}  // namespace

const Touch& Touch::Current() { return currentTouch; }

TouchListener& TouchListener::Of(Object& object) {
  if (Widget* widget = object.Get<Widget>()) widget->catchesTouches = true;
  return object.GetOrAdd<TouchListener>();
}

void TouchListener::OnFrame() {
  if (onKey.IsEmpty()) return;
  for (int code = 0; code <= static_cast<int>(Key::F12); ++code) {
    if (Input::WasPressed(static_cast<Key>(code))) onKey(Owner(), static_cast<Key>(code));
  }
}

void TouchRouter::Route(const PointerEvent& event) {
  // The new value also sets the delta back to zero; only Move fills it in.
  Touch& touch = currentTouch = {event.id, event.position, Root::ToWorld(event.position)};
  switch (event.phase) {
    case PointerEvent::Phase::Down:
      return Begin(touch);
    case PointerEvent::Phase::Move:
      if (const auto press = _presses.find(touch.id); press != _presses.end()) return Move(press->second, touch);
      return Hover(ObjectAt(touch.position));
    case PointerEvent::Phase::Up:
      return End(touch, true);
    case PointerEvent::Phase::Cancel:
      return End(touch, false);
    case PointerEvent::Phase::Wheel:
      return Wheel(touch, event.scroll);
  }
}

void TouchRouter::Begin(Touch& touch) {
  // A second press with the same id, without a release between, cancels the first: its object gets
  // OnPress(false) but no click.
  End(touch, false);
  Object* object = ObjectAt(touch.position);
  _presses[touch.id] = {object, touch.position, touch.position};
  Tell(object, &TouchTarget::OnPress, true);
}

void TouchRouter::Move(Press& press, Touch& touch) {
  if (!press.movedFar) {
    // Until the threshold is reached `last` stays at the start, so the first delta holds the whole
    // way. From (0, 0), a move to (8, 8) is 11.3 long and ignored; one to (9, 9) is 12.7 long and
    // gives a delta of (9, 9).
    if (glm::distance(touch.position, press.start) < kDragThreshold) return;
    press.movedFar = true;
    press.dragTarget = NearestThat(&TouchTarget::WantsDrag, press.object);
    press.dragged = press.dragTarget != nullptr;
    if (press.dragTarget) press.dragTarget->OnDragStart();
  }
  touch.delta = touch.position - std::exchange(press.last, touch.position);
  if (press.dragTarget && press.dragTarget->IsActiveAndEnabled()) press.dragTarget->OnDrag(touch.delta);

  // This also runs when no target wanted the drag. The new object is stored before the handlers
  // are told.
  if (Object* over = ObjectAt(touch.position); over != press.draggedOver) {
    Tell(std::exchange(press.draggedOver, over), &TouchTarget::OnDragOver, false);
    Tell(over, &TouchTarget::OnDragOver, true);
  }
}

void TouchRouter::End(Touch& touch, bool released) {
  // The press leaves the map before any handler runs, while `entry` keeps it alive to the end of
  // the function.
  auto entry = _presses.extract(touch.id);
  if (!entry) return;
  Press& press = entry.mapped();
  // The release may lie further on than the last move, and that last stretch can still start or
  // continue a drag.
  if (released && touch.position != press.last) Move(press, touch);
  // Settled before the handlers below run, since they may change what lies under the touch.
  const bool isClick = released && !press.dragged && press.object && ObjectAt(touch.position) == press.object;

  Tell(press.draggedOver, &TouchTarget::OnDragOver, false);
  if (press.dragTarget) press.dragTarget->OnDragEnd();
  Tell(press.object, &TouchTarget::OnPress, false);
  if (isClick) Click(*press.object, touch);
  // Hovering stood still during the press, so the old object may be far away by now. The next move
  // without a press finds the new one.
  if (press.movedFar) Hover(nullptr);
}

void TouchRouter::Click(Object& object, const Touch& touch) {
  const double now = Clock::PreciseUnscaledTime();
  const bool isSecond = _lastClick.object == &object && _lastClick.touch.id == touch.id &&
                        now - _lastClick.time <= kDoubleClickSeconds &&
                        glm::distance(_lastClick.touch.position, touch.position) <= kDoubleClickReach;
  // A double click clears the object, so a third quick click counts as a first one again: clicks
  // at 0, 0.2 and 0.4 seconds give one double click, at 0.2.
  _lastClick = {isSecond ? nullptr : &object, touch, now};
  Tell(&object, &TouchTarget::OnClick);
  if (isSecond) Tell(&object, &TouchTarget::OnDoubleClick);
}

void TouchRouter::Hover(Object* object) {
  if (object == _hovered) return;
  Tell(std::exchange(_hovered, object), &TouchTarget::OnHover, false);
  Tell(object, &TouchTarget::OnHover, true);
}

void TouchRouter::Wheel(const Touch& touch, float notches) {
  if (TouchTarget* target = NearestThat(&TouchTarget::WantsWheel, ObjectAt(touch.position))) target->OnWheel(notches);
}

Object* TouchRouter::ObjectAt(Vec2 point) const {
  const Widget* widget = _root.WidgetAt(point);
  return widget ? &widget->Owner() : nullptr;
}

}  // namespace Kelvane::ui
