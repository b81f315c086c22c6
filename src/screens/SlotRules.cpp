/*
 * Draws the outcome of a spin and works out what it pays. PrepareResult asks GetWinnerSlotID for a
 * triple and otherwise fills the reels itself; PayoutOf turns the result into coins and text, and
 * ForStake scales them. Results are indices, so drawing and paying must use the same symbol list.
 */
#include "screens/SlotRules.h"

#include <cstdint>
#include <numeric>

#include "framework/util/VeskTools.h"
#include "model/Common.h"

namespace Kelvane::Fenwar2::SlotRules {
namespace {

// The sum is passed last, so a format's placeholders are the terms in order, then the total.
template <class... Terms>
Payout Spelled(const std::string& formatKey, int coins, Terms... terms) {
  return {coins, VeskTools::TryFormat(Vesk::Localized(formatKey), terms..., coins)};
}

}  // namespace

Symbols MakeSymbols(Vec2 baseSize) {
  return {{32, 5, "Button_CoinsPack_1", baseSize}, {16, 10, "Button_CoinsPack_2", baseSize},
          {8, 25, "Button_CoinsPack_3", baseSize}, {4, 50, "Button_CoinsPack_4", baseSize},
          {2, 75, "Button_CoinsPack_5", baseSize}, {1, 100, "Button_Awards", baseSize}};
}

int GetWinnerSlotID(const Symbols& symbols, double tripleChance, RandomSource& random) {
  if (random.Fraction() > tripleChance) return -1;
  double total = 0;
  for (const auto& symbol : symbols) total += symbol.winProbability;
  // Weights need not add up to 1: with weights 3 and 1, a fraction of 0.8 gives 3.2, which the
  // running sum first exceeds at 4, so index 1 wins.
  const double drawn = random.Fraction() * total;
  double sum = 0;
  for (int index = 0; index < std::ssize(symbols); ++index) {
    sum += symbols[index].winProbability;
    if (sum > drawn) return index;
  }
  return -1;
}

Result PrepareResult(const Symbols& symbols, double tripleChance, double pairChance, RandomSource& random) {
  if (const int winner = GetWinnerSlotID(symbols, tripleChance, random); winner >= 0) return {winner, winner, winner};

  std::vector<int> candidates(symbols.size());
  std::iota(candidates.begin(), candidates.end(), 0);
  const auto takeCandidate = [&] {
    const int symbol = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    std::erase(candidates, symbol);
    return symbol;
  };
  const int first = takeCandidate();
  // Applies only once a triple is ruled out: chances of 0.25 and 0.33 make pairs in 0.75 * 0.33,
  // about a quarter of spins. The first symbol has left the candidates, so the third reel can't
  // complete a triple.
  const int second = random.Fraction() <= pairChance ? first : takeCandidate();
  return {first, second, takeCandidate()};
}

Payout PayoutOf(const Symbols& symbols, const Result& result, int lastReel) {
  const int first = symbols[result[0]].reward;
  const int second = symbols[result[1]].reward;
  const int third = symbols[result[2]].reward;
  const bool isPair = result[0] == result[1];
  if (lastReel == 0) return Spelled("Format_Slots_One", first, first);
  if (lastReel == 1) {
    return isPair ? Spelled("Format_Slots_Pair", kPairFactor * first, first)
                  : Spelled("Format_Slots_Two", first + second, first, second);
  }
  // Comparing the last two is enough, as PrepareResult lets them match only in a triple.
  if (result[1] == result[2]) return Spelled("Format_Slots_Triple", kTripleFactor * first, first);
  return isPair ? Spelled("Format_Slots_PairAndOne", kPairFactor * first + third, first, third)
                : Spelled("Format_Slots_Three", first + second + third, first, second, third);
}

Payout ForStake(const Payout& full, int stake, int costToPlay) {
  if (stake == costToPlay || costToPlay <= 0) return full;
  constexpr std::int64_t kPercent = 100;
  // Multiplied before dividing, so the fraction is cut only at the end: 75 coins at a stake of 50
  // against 200 give 3750 / 200, hence 18, with a share of 25.
  const int coins = static_cast<int>(static_cast<std::int64_t>(full.coins) * stake / costToPlay);
  const auto share = static_cast<int>(kPercent * stake / costToPlay);
  return Spelled("Format_Slots_FreeSpin", coins, full.coins, share);
}

}  // namespace Kelvane::Fenwar2::SlotRules
