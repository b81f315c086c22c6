/*
 * Makes repeatable noise by hashing the unit cube a point lies in. Nothing is stored, so a point
 * gives the same value whenever it is asked for. Smooth blends the hashes of a cube's eight
 * corners, Rough adds up two scales of that, and CellAt scatters one centre per cube and measures
 * to the closest two.
 */
#include "bake/figures/Grain.h"

#include <cmath>
#include <cstdint>

#include "bake/core/Noise.h"

namespace Kelvane::Bake::Figures::Grain {
namespace {

// The cast truncates toward zero, so negative fractions need one less: -1.25 becomes -1, then -2.
int Floor(float value) {
  const int whole = static_cast<int>(value);
  return whole - (value < static_cast<float>(whole));
}

glm::ivec3 Floor(glm::vec3 point) { return {Floor(point.x), Floor(point.y), Floor(point.z)}; }

uint32_t Hash(glm::ivec3 cube) { return Bake::Hash(cube.x, cube.y, static_cast<uint32_t>(cube.z)); }

}  // namespace

float Random(glm::vec3 point) { return UnitFloat(Hash(Floor(point))); }

float Smooth(glm::vec3 point) {
  const glm::ivec3 cube = Floor(point);
  const glm::vec3 inside = point - glm::vec3(cube);
  const glm::vec3 blend = inside * inside * (3.0f - 2.0f * inside);
  const auto edge = [&](int y, int z) {
    return glm::mix(UnitFloat(Hash(cube + glm::ivec3(0, y, z))), UnitFloat(Hash(cube + glm::ivec3(1, y, z))), blend.x);
  };
  return glm::mix(glm::mix(edge(0, 0), edge(1, 0), blend.y), glm::mix(edge(0, 1), edge(1, 1), blend.y), blend.z);
}

float Rough(glm::vec3 point) { return Smooth(point) * 0.65f + Smooth(point * 3.1f + 17.0f) * 0.35f; }

Cell CellAt(glm::vec3 point) {
  // Centres keep to the middle of their cubes, so the eight cubes around the nearest corner are enough.
  constexpr float kScatter = 0.7f;
  const glm::ivec3 first = Floor(point - 0.5f);
  float nearest = 9;
  float second = 9;
  uint32_t owner = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::ivec3 cube = first + glm::ivec3(corner & 1, (corner >> 1) & 1, corner >> 2);
    const uint32_t hash = Hash(cube);
    const glm::vec3 shift = glm::vec3(hash & 255, (hash >> 8) & 255, (hash >> 16) & 255) / 255.0f - 0.5f;
    const glm::vec3 away = glm::vec3(cube) + 0.5f + shift * kScatter - point;
    const float squared = glm::dot(away, away);
    // This must come before `nearest` is updated: with 0.2 and 0.5 held, a new 0.1 moves the old
    // 0.2 into second place.
    second = std::min(second, std::max(squared, nearest));
    if (squared < nearest) {
      nearest = squared;
      owner = hash;
    }
  }
  return {std::sqrt(nearest), std::sqrt(second) - std::sqrt(nearest), UnitFloat(owner)};
}

}  // namespace Kelvane::Bake::Figures::Grain
