// Pseudo-random sources, all of which one call can seed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvane {

/// One stream of numbers, for one thread at a time. Sources with different names are independent, so that what the
/// particles draw never changes a battle. A source starts from the seed when it is made, so one that should go on
/// across scenes has to outlive them.
class RandomSource {
 public:
  explicit RandomSource(std::string_view name);

  std::uint64_t Bits();
  /// In [0, 1).
  double Fraction();
  /// In [0, 1).
  float Value();
  /// In [min, max); min when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  std::uint64_t _stream = 0;
  std::uint64_t _state = 0;
  std::uint64_t _seeding = 0;
};

namespace Random {

/// Restarts every source, present and future, from this seed. Until then they start from a different one each run.
void Seed(std::uint64_t seed);

/// The engine's own source, for the main thread.
RandomSource& Source();
inline float Value() { return Source().Value(); }
inline int Range(int min, int max) { return Source().Range(min, max); }
inline float Range(float min, float max) { return Source().Range(min, max); }

/// Bytes from the system that no seed repeats, for salts and tokens.
std::string SecureBytes(std::size_t count);
/// A new globally unique identifier in the form 8-4-4-4-12.
std::string NewGuid();

}  // namespace Random

}  // namespace Kelvane
