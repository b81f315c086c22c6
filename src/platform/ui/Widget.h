// The rectangles that an interface is made of, and how they are placed.
#pragma once

#include <optional>

#include "platform/core/Object.h"

namespace Kelvane {
class Canvas;
}

namespace Kelvane::ui {

/// Where one edge lies: a fraction of the way across the parent (from its left or bottom), plus an offset.
struct Anchor {
  float relative = 0;
  float offset = 0;
};

/// The four edges of a widget that follows its parent, which is the nearest widget above it or else the root.
struct Anchors {
  Anchor left{0, 0};
  Anchor bottom{0, 0};
  Anchor right{1, 0};
  Anchor top{1, 0};

  /// All of the parent but for a margin.
  static Anchors Fill(float margin = 0) { return Fill(margin, margin, margin, margin); }
  static Anchors Fill(float left, float top, float right, float bottom);
  /// A fixed size, with the same point of the widget and of its parent `offset` apart: kTopLeft, {8, -8} lies just
  /// inside the top left corner.
  static Anchors Pin(Vec2 point, Vec2 offset, Vec2 size);
  /// The parent's width but for the margins, `distance` from its top or bottom.
  static Anchors TopStrip(float distance, float height, float left = 0, float right = 0);
  static Anchors BottomStrip(float distance, float height, float left = 0, float right = 0);

  /// The rectangle in a parent of that size, whose centre is the origin.
  Rect Resolve(Vec2 parentSize) const;
};

inline const Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline const Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline const Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

/// A rectangle centred on its object; an object carries at most one. By itself it draws nothing and serves to group,
/// fade, clip or catch touches. Widgets are drawn in the order of the object tree. Disabling one hides only itself.
class Widget : public Component {
 public:
  /// The alpha also fades everything below the widget.
  Color color;
  /// With anchors the root sets the object's position, and the size follows the parent's.
  std::optional<Anchors> anchors;
  /// Added to the anchored position; for animation.
  Vec2 shift{};
  /// Touches land on the topmost widget that catches them, and on nothing behind it.
  bool catchesTouches = false;
  /// Cuts off whatever lies below the widget at its edges.
  bool clips = false;

  /// Always current, also before the first frame and while inactive.
  Vec2 Size() const;
  /// Drops the anchors.
  void SetSize(Vec2 size);
  /// The rectangle in the object's own space.
  Rect LocalRect() const;
  /// The upright rectangle around it in the world.
  Rect WorldRect() const;

  /// Moves the object to where the anchors put it.
  void Place();
  /// Draws in the object's own space; the canvas already carries the alpha.
  virtual void Draw(Canvas& /*canvas*/) {}

 protected:
  void OnEnable() override { Place(); }

 private:
  Vec2 ParentSize() const;

  Vec2 _size{100, 100};
};

/// A widget that stands for a whole part of a screen, and is found by its object's name.
class Panel final : public Widget {};

/// Adds a child object that carries a new widget.
template <std::derived_from<Widget> T = Widget>
T& AddWidget(Object& parent, std::string name, const Anchors& anchors) {
  T& widget = parent.CreateChild(std::move(name)).Add<T>();
  widget.anchors = anchors;
  widget.Place();
  return widget;
}

}  // namespace Kelvane::ui
