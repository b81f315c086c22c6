/*
 * Builds repeatable noise from hashed lattice corners. Noise blends the slopes of the four corners
 * around a point; FractalNoise and RidgedNoise pass it through SumOctaves with a shape of their
 * own, and CellNoise scatters one site per square from the same corner hashes. Nothing is stored
 * between calls, so a result depends on the arguments alone.
 */
#include "bake/core/Noise.h"

#include <array>
#include <cmath>
#include <limits>

namespace Kelvane::Bake {
namespace {

constexpr float kNear = 0.9238795f;  // cos 22.5 degrees: no gradient lies along an axis, which would show as a grid.
constexpr float kFar = 0.3826834f;
constexpr std::array<glm::vec2, 8> kGradients = {{{kNear, kFar},
                                                  {kFar, kNear},
                                                  {-kFar, kNear},
                                                  {-kNear, kFar},
                                                  {-kNear, -kFar},
                                                  {-kFar, -kNear},
                                                  {kFar, -kNear},
                                                  {kNear, -kFar}}};
// At a square's centre the best gradient gives 0.5 * (0.924 + 0.383) = 0.65 for every corner;
// times 1.5 that is about 0.98.
constexpr float kToUnitRange = 1.5f;

// C++ keeps the sign in %, so -1 with period 4 gives -1, then 3 after the second step. A period of
// 0 leaves the value alone.
int Wrap(int value, int period) { return period > 0 ? (value % period + period) % period : value; }

uint32_t LatticeHash(glm::ivec2 corner, uint32_t seed, glm::ivec2 period) {
  return Hash(Wrap(corner.x, period.x), Wrap(corner.y, period.y), seed);
}

template <class Shape>
float SumOctaves(glm::vec2 point, int octaves, uint32_t seed, glm::ivec2 period, const Shape& shape) {
  // Each octave is shifted, or all of them would pass through zero at the same lattice points.
  constexpr glm::vec2 kShift(17.31f, 5.67f);
  float sum = 0;
  float total = 0;
  float weight = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * shape(Noise(point, seed + octave, period));
    total += weight;
    weight /= 2;
    point = point * 2.0f + kShift;
    // The point has doubled, so the period must too, or the finer octaves would not meet at the
    // tile's edge.
    period *= 2;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace

float Noise(glm::vec2 point, uint32_t seed, glm::ivec2 period) {
  const glm::vec2 floor = glm::floor(point);
  const glm::vec2 inside = point - floor;
  const auto slope = [&](int x, int y) {
    const uint32_t hash = LatticeHash(glm::ivec2(floor) + glm::ivec2(x, y), seed, period);
    return glm::dot(kGradients[hash % kGradients.size()], inside - glm::vec2(x, y));
  };
  // This curve has zero slope and curvature at 0 and 1, which hides the seams between squares.
  const glm::vec2 ease = inside * inside * inside * (inside * (inside * 6.0f - 15.0f) + 10.0f);
  return kToUnitRange *
         glm::mix(glm::mix(slope(0, 0), slope(1, 0), ease.x), glm::mix(slope(0, 1), slope(1, 1), ease.x), ease.y);
}

float FractalNoise(glm::vec2 point, int octaves, uint32_t seed, glm::ivec2 period) {
  return SumOctaves(point, octaves, seed, period, [](float value) { return value; });
}

float RidgedNoise(glm::vec2 point, int octaves, uint32_t seed, glm::ivec2 period) {
  return SumOctaves(point, octaves, seed, period, [](float value) {
    const float crest = 1 - std::abs(value);
    return crest * crest;
  });
}

Cell CellNoise(glm::vec2 point, uint32_t seed, glm::ivec2 period) {
  constexpr float kFarAway = std::numeric_limits<float>::max();
  const glm::ivec2 home(glm::floor(point));
  Cell cell{.nearest = kFarAway, .second = kFarAway};
  for (int y = home.y - 1; y <= home.y + 1; ++y) {
    for (int x = home.x - 1; x <= home.x + 1; ++x) {
      const uint32_t id = LatticeHash({x, y}, seed, period);
      // The hash uses the wrapped corner but the position the unwrapped one, so distances stay
      // right across a tile's edge.
      const glm::vec2 toSite = glm::vec2(x, y) + glm::vec2(UnitFloat(id), UnitFloat(Hash(id))) - point;
      const float distance = glm::length(toSite);
      if (distance < cell.nearest) {
        cell = {distance, cell.nearest, toSite, id};
      } else if (distance < cell.second) {
        cell.second = distance;
      }
    }
  }
  return cell;
}

}  // namespace Kelvane::Bake
