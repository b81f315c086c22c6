// A game's record, which keeps the ledger of coins and stars.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

/// What was earned and what was spent are counted apart and only grow, so that two devices can merge them.
/// Earn through Command_AddCash and spend through TrySpend.
class ModelHead_Game final : public ScoredHead<ModelHead_Game> {
 public:
  static inline std::string Format_Game_Header;
  static inline std::string Format_Game_Description;

  [[nodiscard]] int CashCoins() const;
  [[nodiscard]] int CashStars() const;
  /// A price of 0 is always affordable, even where a merge has left that balance below 0.
  [[nodiscard]] bool CanAfford(int coins, int stars) const;
  /// Debits both prices if both balances cover them, and says whether it did.
  bool TrySpend(int coins, int stars);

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
};

}  // namespace Kelvane::Vesk
