// The slot machine's free spin, which a won battle earns and which waits in the save until it is spun.
#pragma once

#include "model/ModelBody_Game.h"

namespace Kelvane::Fenwar2 {

/// One victory earns one; only the start of the next battle forfeits it.
class FreeSpin {
 public:
  static void Earn() { Set(1); }
  /// A new battle has begun.
  static void Forfeit() { Set(0); }
  /// Its spin has been played. The machine calls this in the frame that credits the payout.
  static void Spend() { Set(0); }
  [[nodiscard]] static bool IsHeld() {
    const auto game = Vesk::ModelBody_Game::Head();
    return game && game->freeSpin.Value() > 0;
  }

 private:
  static void Set(int value) {
    if (const auto game = Vesk::ModelBody_Game::Head(); game && game->freeSpin.Value() != value)
      game->freeSpin.SetValue(value);
  }
};

}  // namespace Kelvane::Fenwar2
