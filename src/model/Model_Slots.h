// The slot machine's grid and its symbols.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace Kelvane::Fenwar2 {

struct Model_Slots {
  /// Reels, and cells on a reel.
  static constexpr int slotsX = 3;
  static constexpr int slotsY = 4;
  /// The middle of the pay line.
  static constexpr int centerX = 1;
  static constexpr int centerY = 1;

  struct SlotType {
    SlotType(double chance, int coins, std::string sprite, Vec2 baseSize)
        : spriteName(std::move(sprite)), spriteBaseSize(baseSize), winProbability(chance), reward(coins) {}

    /// Symbols that look alike match.
    bool operator==(const SlotType& other) const { return spriteName == other.spriteName; }
    /// The same for cells that may be empty. An empty one matches nothing, not even another empty one.
    static bool Match(const SlotType* a, const SlotType* b) { return a && b && *a == *b; }
    /// Whether the two are one object.
    [[nodiscard]] bool Equals(const SlotType* other) const { return this == other; }
    [[nodiscard]] std::size_t GetHashCode() const { return std::hash<std::string>{}(spriteName); }

    std::string spriteName;
    Vec2 spriteBaseSize;
    double winProbability;
    int reward;
  };
};

}  // namespace Kelvane::Fenwar2
