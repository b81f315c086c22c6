/*
 * Computes the corners of debug shapes in world units and hands them to Graphics in one call per
 * shape.
 */
#include <utility>

#include "framework/util/VeskMath.h"
#include "platform/graphics/Graphics.h"

namespace Kelvane {

void VeskMath::DrawCircle2D(Vec2 p, float r, int n, Color color) {
  std::vector<Vec2> strip;
  Vec2 previous(p.x + r, p.y);
  for (int wedge = 1; wedge <= n; ++wedge) {
    const float angle = static_cast<float>(wedge) * 2.0f * kPi / static_cast<float>(n);
    const Vec2 rim(p.x + std::cos(angle) * r, p.y - std::sin(angle) * r);
    // Each wedge adds the previous rim point, the centre and its own rim point; exchange returns
    // the old point while storing the new.
    strip.insert(strip.end(), {std::exchange(previous, rim), p, rim});
  }
  Graphics::DebugStrip(strip, color);
}

void VeskMath::DrawLine2D(Vec2 p1, Vec2 p2, float w1, float w2, Color color) {
  std::array<Vec2, 4> corners{};
  GetQuadPoints2D(corners, p1, p2, w1, w2);
  Graphics::DebugPolygon(corners, color);
}

}  // namespace Kelvane
