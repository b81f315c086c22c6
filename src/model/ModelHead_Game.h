// A game's record, which keeps the ledger of coins and stars.
#pragma once

#include "model/Common.h"
#include "platform/core/Delegate.h"

namespace Kelvane::Vesk {

/// What was earned and what was spent are counted apart and only grow, so that two devices can merge them.
/// Earn through Command_AddCash and spend through TrySpend.
class ModelHead_Game final : public ScoredHead<ModelHead_Game> {
 public:
  static inline std::string Format_Game_Header;
  static inline std::string Format_Game_Description;

  /// What there is to spend: the balance less the coins held.
  [[nodiscard]] int CashCoins() const;
  [[nodiscard]] int CashStars() const;
  /// A price of 0 is always affordable, even where a merge has left that balance below 0.
  [[nodiscard]] bool CanAfford(int coins, int stars) const;
  /// Debits both prices if both balances cover them, and says whether it did.
  bool TrySpend(int coins, int stars);
  /// Sets aside coins that a purchase under way owes and will be charged together with what it brings, as a spin of
  /// the slot machine is with its payout. Until then they are neither spent nor there to spend, and none of it is
  /// saved: 0 lets them go.
  void HoldCoins(int coins);
  /// Raised when the coins held change.
  Multicast<> onHeldCoins;

  [[nodiscard]] std::string HeadetText() const;
  [[nodiscard]] std::string DescriptionText() const;

  VeskFieldInt creditCoins;
  VeskFieldInt creditStars;
  VeskFieldInt debitCoins;
  VeskFieldInt debitStars;
  VeskFieldInt hardcore;
  /// The slot machine's free spins, counted like the coins: one is held while more were earned than spent.
  VeskFieldInt freeSpinsEarned;
  VeskFieldInt freeSpinsSpent;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;

 private:
  int _heldCoins = 0;
};

}  // namespace Kelvane::Vesk
