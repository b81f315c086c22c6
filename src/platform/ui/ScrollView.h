// A window onto content that the player drags, and its scroll bar.
#pragma once

#include <optional>

#include "platform/ui/Controls.h"

namespace Kelvane::ui {

/// Sits on the object of the widget that is its window, and moves `content`, a child of that object.
class ScrollView final : public TouchTarget {
 public:
  enum class Movement { Horizontal, Vertical, Free };
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  static constexpr float kSpringStrength = 8;

  Handle<Object> content;
  Movement movement = Movement::Vertical;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  /// What may be brought into view, in the content's space. Without it: around the content's active widgets.
  std::optional<Rect> bounds;
  /// How far beyond its bounds the content may be moved.
  Vec2 padding{};
  /// For a carousel, which decides where a drag ends and what the wheel does.
  Delegate<> onDragFinished;
  Delegate<float> onWheel;

  Vec2 WindowSize() const;
  /// The content's local position: minus the point of the content that is in the middle of the window.
  Vec2 Position() const;
  /// Where the content would coast to, or is springing to.
  Vec2 Destination() const;
  /// What may be brought into view now: `bounds`, else the area of the content's active widgets, if it has any.
  std::optional<Rect> Area() const;
  /// The positions at which the content fills the window. Smaller content rests at the top, or in the middle across.
  Rect Limits() const;
  bool IsDragging() const { return _dragging; }

  /// At once; stops any motion.
  void SetPosition(Vec2 position);
  void MoveRelative(Vec2 delta) { SetPosition(Position() + delta); }
  /// (0, 0) shows the content's top left, (1, 1) its bottom right.
  void SetDragAmount(Vec2 amount);
  Vec2 DragAmount() const;
  /// The target is held to the limits.
  void SpringTo(Vec2 position, float strength = kSpringStrength);
  /// At once; a spring goes on.
  void RestrictWithinBounds();

  void OnPress(bool down) override;
  bool WantsDrag() const override { return true; }
  void OnDragStart() override;
  void OnDrag(Vec2 delta) override;
  void OnDragEnd() override;
  bool WantsWheel() const override { return true; }
  void OnWheel(float notches) override;

 protected:
  void OnCreate() override;
  void OnAnimate() override;
  void OnDisable() override;

 private:
  Vec2 Axes() const;
  Vec2 Restricted(Vec2 position) const;
  void Move(Vec2 position);
  void Spring(float seconds);
  void Coast(float seconds);

  bool _dragging = false;
  Vec2 _draggedThisFrame{};
  Vec2 _velocity{};
  std::optional<Vec2> _springTarget;
  float _springStrength = kSpringStrength;
};

/// A bar whose foreground is a handle that slides along it. The value 0 puts the handle at the direction's start.
class ScrollBar final : public ProgressBar {
 public:
  /// The handle's share of the length.
  float handleSize = 0.2f;
  /// With a view, the handle shows and moves what the view has in its window, and the bar fades while all fits.
  Handle<ScrollView> view;

  void OnPress(bool down) override;
  bool WantsDrag() const override { return true; }
  void OnDrag(Vec2 delta) override;

 protected:
  void OnCreate() override;
  void ShowValue() override;

 private:
  int Axis() const;
  float HandlePosition() const;

  float _grip = 0;
};

}  // namespace Kelvane::ui
