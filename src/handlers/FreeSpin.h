// The slot machine's free spin, which a won battle earns and which waits in the save until it is spun.
#pragma once

#include <cstdint>

#include "model/ModelBody_Game.h"
#include "platform/core/Math.h"

namespace Kelvane::Fenwar2 {

/// One victory earns one, and a second victory before it is spun no other; only the start of the next battle forfeits
/// it. It is counted as earned and spent, like the coins, so that the cloud merges it with the coins that its spin
/// pays.
class FreeSpin {
 public:
  static void Earn() {
    if (const auto game = Vesk::ModelBody_Game::Head(); game && !IsHeld())
      game->freeSpinsEarned.IncValue(SaturatingSub(1, Balance(*game)));
  }
  /// A new battle has begun.
  static void Forfeit() { Spend(); }
  [[nodiscard]] static bool IsHeld() {
    const auto game = Vesk::ModelBody_Game::Head();
    return game && game->freeSpinsEarned.WideValue() > game->freeSpinsSpent.WideValue();
  }

 private:
  /// Only a spin's settlement uses it, in the frame that credits the payout.
  friend class SlotSpin;

  static void Spend() {
    if (const auto game = Vesk::ModelBody_Game::Head(); game && IsHeld()) game->freeSpinsSpent.IncValue(Balance(*game));
  }
  /// Earned less spent, as far as one step of a field reaches: counters that lie further apart, as in a save that
  /// makes no sense, come together over several victories or spins.
  static std::int32_t Balance(const Vesk::ModelHead_Game& game) {
    return ToInt(SaturatingSub(game.freeSpinsEarned.WideValue(), game.freeSpinsSpent.WideValue()));
  }
};

}  // namespace Kelvane::Fenwar2
