// The slot machine's symbols, its odds and what it pays.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Model_Slots.h"
#include "platform/core/Random.h"

namespace Kelvane::Fenwar2::SlotRules {

using Symbols = std::vector<Model_Slots::SlotType>;
/// For each reel, the index of its symbol.
using Result = std::array<int, Model_Slots::slotsX>;

inline constexpr int kPairFactor = 10;
inline constexpr int kTripleFactor = 100;

Symbols MakeSymbols(Vec2 baseSize);

/// The symbol of a triple, drawn by weight; -1 when there is to be none.
int GetWinnerSlotID(const Symbols& symbols, double tripleChance, RandomSource& random);
/// Three alike, the first two alike, or three different ones.
Result PrepareResult(const Symbols& symbols, double tripleChance, double pairChance, RandomSource& random);

struct Payout {
  int coins = 0;
  /// The sum, spelled out.
  std::string text;
};

/// What the reels up to and including `lastReel` have won.
Payout PayoutOf(const Symbols& symbols, const Result& result, int lastReel);
/// The prizes are for a stake of `costToPlay`; a spin played for another stake wins that share of them.
Payout ForStake(const Payout& full, int stake, int costToPlay);

}  // namespace Kelvane::Fenwar2::SlotRules
