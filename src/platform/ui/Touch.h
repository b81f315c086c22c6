// Touch events, for the components beside a widget that catches touches.
#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/Input.h"
#include "platform/ui/Widget.h"

namespace Kelvane::ui {

struct Touch {
  /// A finger from 0 up, or one of PointerEvent's mouse buttons (-2 is the right one).
  int id = PointerEvent::kLeftButton;
  /// In the display's pixels, y down.
  Vec2 pixel{};
  /// In the interface's world.
  Vec2 position{};
  /// The movement since the last event.
  Vec2 delta{};

  bool IsRightButton() const { return id == PointerEvent::kRightButton; }

  /// The touch whose event is being delivered.
  static const Touch& Current();
};

/// A touch gives OnPress(true), perhaps the drag events, OnPress(false), and then OnClick if it was released on the
/// widget and no drag began. A second click soon after also gives OnDoubleClick.
///
/// A drag or a turn of the wheel goes to the nearest target on the widget or above it that wants it. If none does, the
/// touch is still a click.
class TouchTarget : public Component {
 public:
  virtual void OnHover(bool /*over*/) {}
  virtual void OnPress(bool /*down*/) {}
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}

  virtual bool WantsDrag() const { return false; }
  virtual void OnDragStart() {}
  virtual void OnDrag(Vec2 /*delta*/) {}
  virtual void OnDragEnd() {}
  /// A dragging touch, begun anywhere, has come over the widget or left it.
  virtual void OnDragOver(bool /*over*/) {}

  virtual bool WantsWheel() const { return false; }
  virtual void OnWheel(float /*notches*/) {}
};

/// Turns an object's touch events into callbacks, each of which gets that object.
class TouchListener final : public TouchTarget {
 public:
  Multicast<Object&> onClick;
  Multicast<Object&> onDoubleClick;
  Multicast<Object&, bool> onPress;
  Multicast<Object&> onDragStart;
  Multicast<Object&, Vec2> onDrag;
  Multicast<Object&> onDragEnd;
  Multicast<Object&> onDragOver;
  Multicast<Object&> onDragOut;
  /// The keys pressed while the object is active.
  Multicast<Object&, Key> onKey;

  /// The object's listener, added if need be. Its widget catches touches from then on.
  static TouchListener& Of(Object& object);

  void OnPress(bool down) override { onPress(Owner(), down); }
  void OnClick() override { onClick(Owner()); }
  void OnDoubleClick() override { onDoubleClick(Owner()); }
  bool WantsDrag() const override { return !onDrag.IsEmpty() || !onDragStart.IsEmpty() || !onDragEnd.IsEmpty(); }
  void OnDragStart() override { onDragStart(Owner()); }
  void OnDrag(Vec2 delta) override { onDrag(Owner(), delta); }
  void OnDragEnd() override { onDragEnd(Owner()); }
  void OnDragOver(bool over) override { (over ? onDragOver : onDragOut)(Owner()); }

 protected:
  void OnFrame() override;
};

}  // namespace Kelvane::ui
