// The geometry of a landscape. Its points are in world units as the player sees them, x to the right and y up; the
// ground is seen at a slant, so its true "plan" is longer in y, and height moves a point up the picture.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "bake/core/Parallel.h"

namespace Kelvane::Bake::Land {

using glm::vec2;
using glm::vec3;

/// The sine and cosine of the 40 degrees at which the figures are seen, too.
constexpr float kForeshortening = 0.6428f;
constexpr float kUprightness = 0.766f;

inline vec2 ToPlan(vec2 point) { return {point.x, point.y / kForeshortening}; }
inline vec2 FromPlan(vec2 plan) { return {plan.x, plan.y * kForeshortening}; }
/// Where a point of the ground appears when it lies at a height.
inline vec2 Lifted(vec2 point, float height) { return {point.x, point.y + height * kUprightness}; }

/// Eases from 0 at `from` to 1 at `to`, which may be the smaller.
inline float Ramp(float from, float to, float value) {
  const float t = glm::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// A rectangle around the origin, divided into pixels whose rows run from the top down.
struct Frame {
  vec2 size{0};
  float pixelsPerUnit = 1;

  glm::ivec2 Pixels() const { return glm::ivec2(glm::round(size * pixelsPerUnit)); }
  vec2 ToPixel(vec2 point) const { return vec2(point.x + size.x / 2, size.y / 2 - point.y) * pixelsPerUnit; }
  vec2 CentreOf(int x, int y) const {
    return {(x + 0.5f) / pixelsPerUnit - size.x / 2, size.y / 2 - (y + 0.5f) / pixelsPerUnit};
  }
};

/// A value for every pixel of a frame.
template <class T>
class Grid {
 public:
  Grid() = default;
  explicit Grid(Frame frame, T fill = T{})
      : _frame(frame), _size(frame.Pixels()), _values(static_cast<size_t>(_size.x) * _size.y, fill) {}

  /// A grid of `valueAt(point)`.
  template <class Function>
  static Grid Of(Frame frame, const Function& valueAt) {
    Grid grid(frame);
    grid.Update([&](vec2 point, T& value) { value = valueAt(point); });
    return grid;
  }

  /// Calls `change(point, value)` for every pixel, in parallel.
  template <class Function>
  void Update(const Function& change) {
    ParallelFor(_size.y, [&](int y) {
      for (int x = 0; x < _size.x; ++x) change(_frame.CentreOf(x, y), At(x, y));
    });
  }

  /// The same for the pixels between two corners only.
  template <class Function>
  void UpdateWithin(vec2 low, vec2 high, const Function& change) {
    const glm::ivec2 first = glm::max(glm::ivec2(_frame.ToPixel({low.x, high.y})), 0);
    const glm::ivec2 last = glm::min(glm::ivec2(_frame.ToPixel({high.x, low.y})), _size - 1);
    for (int y = first.y; y <= last.y; ++y) {
      for (int x = first.x; x <= last.x; ++x) change(_frame.CentreOf(x, y), At(x, y));
    }
  }

  const Frame& Area() const { return _frame; }
  glm::ivec2 Size() const { return _size; }
  T& At(int x, int y) { return _values[static_cast<size_t>(y) * _size.x + x]; }
  const T& At(int x, int y) const { return _values[static_cast<size_t>(y) * _size.x + x]; }
  const T& Clamped(int x, int y) const { return At(glm::clamp(x, 0, _size.x - 1), glm::clamp(y, 0, _size.y - 1)); }

  const T& Nearest(vec2 point) const {
    const glm::ivec2 pixel(_frame.ToPixel(point));
    return Clamped(pixel.x, pixel.y);
  }

  /// Interpolates; the edges extend outwards.
  T operator()(vec2 point) const {
    const vec2 pixel = glm::clamp(_frame.ToPixel(point) - 0.5f, vec2(0), vec2(_size) - 1.001f);
    const glm::ivec2 corner(pixel);
    const vec2 t = pixel - vec2(corner);
    const T* upper = &At(corner.x, corner.y);
    const T* lower = upper + _size.x;
    return glm::mix(glm::mix(upper[0], upper[1], t.x), glm::mix(lower[0], lower[1], t.x), t.y);
  }

 private:
  Frame _frame;
  glm::ivec2 _size{0};
  std::vector<T> _values;
};

}  // namespace Kelvane::Bake::Land
