// Randomness for pictures and sounds. Everything follows from its seed alone, the same on every machine.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace Kelvane::Bake {

constexpr uint32_t Hash(uint32_t value) {
  value = (value ^ value >> 16) * 0x7feb352dU;
  value = (value ^ value >> 15) * 0x846ca68bU;
  return value ^ value >> 16;
}

constexpr uint32_t Hash(int x, int y, uint32_t seed) {
  return Hash(static_cast<uint32_t>(x) * 0x9e3779b1U + static_cast<uint32_t>(y) * 0x85ebca77U + seed * 0xc2b2ae3dU);
}

/// FNV-1a. Pass an earlier result as `hash` to continue it.
constexpr uint64_t HashBytes(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ULL) {
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
  return hash;
}

/// A hash as a number from 0 up to, but not including, 1.
constexpr float UnitFloat(uint32_t hash) { return static_cast<float>(hash >> 8) / (1 << 24); }

/// A sequence of random numbers. Function arguments are evaluated in no fixed order, so roll once a statement
/// (or inside braces) to get the same result from every compiler.
class Dice {
 public:
  explicit Dice(uint32_t seed) : _state(Hash(seed)) {}
  explicit Dice(std::string_view name) : Dice(static_cast<uint32_t>(HashBytes(name))) {}

  uint32_t Next() { return Hash(_state += 0x9e3779b9U); }
  float Unit() { return UnitFloat(Next()); }
  float Range(float low, float high) { return low + (high - low) * Unit(); }
  /// 0 to count - 1.
  int Index(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }
  bool Chance(float probability) { return Unit() < probability; }

 private:
  uint32_t _state;
};

/// Smooth noise from about -1 to 1 with features one unit apart. A period (in units, 0 for none) makes it tile.
float Noise(glm::vec2 point, uint32_t seed = 0, glm::ivec2 period = {});

/// Octaves of noise, each twice as fine and half as strong as the one before: about -1 to 1, mostly within 0.5.
float FractalNoise(glm::vec2 point, int octaves, uint32_t seed = 0, glm::ivec2 period = {});

/// Octaves of sharp crests, as of mountains or veins: 0 to 1.
float RidgedNoise(glm::vec2 point, int octaves, uint32_t seed = 0, glm::ivec2 period = {});

/// Where a point lies among scattered sites, one to a unit square. `second - nearest` is 0 on a cell's border.
struct Cell {
  float nearest;
  float second;
  glm::vec2 toSite;
  uint32_t id;
};
Cell CellNoise(glm::vec2 point, uint32_t seed = 0, glm::ivec2 period = {});

}  // namespace Kelvane::Bake
