/*
 * Works out the sizes and positions of widgets in spaces whose origin is the centre and whose y
 * points up. An anchored size is computed on each call from the parent's, which may in turn ask
 * its own parent, up to the root.
 */
#include "platform/ui/Widget.h"

#include "platform/ui/Root.h"

namespace Kelvane::ui {

Anchors Anchors::Fill(float left, float top, float right, float bottom) {
  return {{0, left}, {0, bottom}, {1, -right}, {1, -top}};
}

// For kTopLeft, {8, -8} and a size of {100, 20}, `min` is {8, -28}: the left edge lies 8 from the
// parent's left, the top 8 below its top.
Anchors Anchors::Pin(Vec2 point, Vec2 offset, Vec2 size) {
  const Vec2 min = offset - size * point;
  return {{point.x, min.x}, {point.y, min.y}, {point.x, min.x + size.x}, {point.y, min.y + size.y}};
}

Anchors Anchors::TopStrip(float distance, float height, float left, float right) {
  return {{0, left}, {1, -distance - height}, {1, -right}, {1, -distance}};
}

Anchors Anchors::BottomStrip(float distance, float height, float left, float right) {
  return {{0, left}, {0, distance}, {1, -right}, {0, distance + height}};
}

Rect Anchors::Resolve(Vec2 parentSize) const {
  const auto at = [](Anchor anchor, float length) { return (anchor.relative - 0.5f) * length + anchor.offset; };
  const Vec2 min{at(left, parentSize.x), at(bottom, parentSize.y)};
  const Vec2 max{at(right, parentSize.x), at(top, parentSize.y)};
  // Margins wider than the parent give a size of 0, not a negative one.
  return Rect::FromCorners(min, glm::max(min, max));
}

Vec2 Widget::Size() const { return anchors ? anchors->Resolve(ParentSize()).Size() : _size; }

void Widget::SetSize(Vec2 size) {
  anchors.reset();
  _size = size;
}

Rect Widget::LocalRect() const {
  const Vec2 half = Size() / 2.0f;
  return Rect::FromCorners(-half, half);
}

Rect Widget::WorldRect() const {
  const Mat4& matrix = Owner().LocalToWorld();
  const Vec2 half = Size() / 2.0f;
  // Adding the absolute axes covers all four corners, however the object is turned or mirrored.
  const Vec2 reach = glm::abs(Vec2(matrix[0])) * half.x + glm::abs(Vec2(matrix[1])) * half.y;
  return Rect::FromCorners(Vec2(matrix[3]) - reach, Vec2(matrix[3]) + reach);
}

void Widget::Place() {
  if (!anchors) return;
  const Vec2 position = anchors->Resolve(ParentSize()).Center() + shift;
  if (position != Vec2(Owner().LocalPosition())) Owner().SetLocalPosition(position);
}

Vec2 Widget::ParentSize() const {
  const Widget* parent = Owner().Parent() ? Owner().Parent()->GetInParents<Widget>() : nullptr;
  return parent ? parent->Size() : Root::Size();
}

}  // namespace Kelvane::ui
