/*
 * Numbers come from a counter generator that a seed can repeat, or from the kernel. The sources
 * share one seed and one count of seedings. A source compares that count with its own at each draw
 * and restarts itself when they differ, so Seed needs no list of sources. SecureBytes and NewGuid
 * go straight to the kernel and ignore the seed.
 */
#include "platform/core/Random.h"

#include <atomic>
#include <cerrno>
#include <span>
#include <system_error>

#include <fmt/format.h>
#include <sys/random.h>

#include "platform/core/Immortal.h"

namespace Kelvane {
namespace {

// From the kernel, which needs no file to be opened and so can't run out of descriptors.
void FillFromSystem(std::span<char> bytes) {
  // The kernel may give fewer bytes than asked for, or be interrupted by a signal, so the rest is
  // asked for again.
  while (!bytes.empty()) {
    const ssize_t got = ::getrandom(bytes.data(), bytes.size(), 0);
    if (got > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "no random bytes from the system");
    }
  }
}

std::uint64_t SeedFromSystem() {
  std::uint64_t seed = 0;
  FillFromSystem({reinterpret_cast<char*>(&seed), sizeof seed});
  return seed;
}

struct Seeding {
  std::atomic<std::uint64_t> seed = SeedFromSystem();
  /// Goes up with each Seed call, which is how the sources notice it.
  std::atomic<std::uint64_t> count = 1;
};

// SplitMix64: a counter with this step, put through Mix.
constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15;

constexpr std::uint64_t Mix(std::uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

}  // namespace

RandomSource::RandomSource(std::string_view name) {
  for (const char c : name) _stream = Mix(_stream + static_cast<unsigned char>(c));
}

std::uint64_t RandomSource::Bits() {
  const auto& seeding = Immortal<Seeding>();
  // A new source holds 0 and the shared count starts at 1, so the first draw takes up the seed.
  // Seed stores the seed before it raises the count, so whoever sees the new count sees the new
  // seed.
  if (_seeding != seeding.count) {
    _seeding = seeding.count;
    _state = Mix(seeding.seed + kStep) ^ _stream;
  }
  return Mix(_state += kStep);
}

double RandomSource::Fraction() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

// 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and can't round up to 1.
float RandomSource::Value() { return static_cast<float>(Bits() >> 40) * 0x1p-24f; }

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracted in 64 bits, since INT_MAX - INT_MIN overflows an int. Range(3, 7) has a span of 4
  // and gives 3 to 6.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Bits() % span));
}

void Random::Seed(std::uint64_t seed) {
  Immortal<Seeding>().seed = seed;
  ++Immortal<Seeding>().count;
}

RandomSource& Random::Source() {
  static RandomSource source("engine");
  return source;
}

std::string Random::SecureBytes(std::size_t count) {
  std::string bytes(count, '\0');
  FillFromSystem(bytes);
  return bytes;
}

std::string Random::NewGuid() {
  std::string bytes = SecureBytes(16);
  // The version and variant bits of a random identifier.
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  std::string guid;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10) guid += '-';
    guid += fmt::format("{:02x}", static_cast<unsigned char>(bytes[index]));
  }
  return guid;
}

}  // namespace Kelvane
