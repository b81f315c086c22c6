#include "model/ModelHead_Game.h"

#include <algorithm>
#include <utility>

#include "framework/util/VeskTools.h"
#include "platform/core/Math.h"

namespace Kelvane::Vesk {

namespace {

/// From the counters as stored: their 32-bit views would both stop at the same limit and show nothing left. More spent
/// than earned, which only a save or the cloud could claim, leaves nothing.
int Balance(const VeskFieldInt& credit, const VeskFieldInt& debit) {
  return ToInt(std::max<std::int64_t>(SaturatingSub(credit.WideValue(), debit.WideValue()), 0));
}

}  // namespace

int ModelHead_Game::CashCoins() const {
  return std::max(SaturatingSub(Balance(creditCoins, debitCoins), _heldCoins), 0);
}
int ModelHead_Game::CashStars() const { return Balance(creditStars, debitStars); }

bool ModelHead_Game::CanAfford(int coins, int stars) const {
  return (coins == 0 || CashCoins() >= coins) && (stars == 0 || CashStars() >= stars);
}

bool ModelHead_Game::TrySpend(int coins, int stars) {
  if (!CanAfford(coins, stars)) return false;
  debitCoins.IncValue(coins);
  debitStars.IncValue(stars);
  return true;
}

void ModelHead_Game::HoldCoins(int coins) {
  if (std::exchange(_heldCoins, std::max(coins, 0)) != _heldCoins) onHeldCoins();
}

std::string ModelHead_Game::HeadetText() const { return VeskTools::TryFormat(Format_Game_Header, Name()); }
std::string ModelHead_Game::DescriptionText() const { return VeskTools::TryFormat(Format_Game_Description, Name()); }

void ModelHead_Game::OnLoad(IModelHost* parent, const Json& node) {
  ScoredHead::OnLoad(parent, node);
  // The ledger starts empty whatever the data says.
  OpenField(creditCoins, "CreditCoins", 0, FieldRange::Count());
  OpenField(creditStars, "CreditStars", 0, FieldRange::Count());
  OpenField(debitCoins, "DebitCoins", 0, FieldRange::Count());
  OpenField(debitStars, "DebitStars", 0, FieldRange::Count());
  OpenField(hardcore, "Hardcore", 0);
  OpenField(freeSpinsEarned, "FreeSpinsEarned", 0, FieldRange::Count());
  OpenField(freeSpinsSpent, "FreeSpinsSpent", 0, FieldRange::Count());
}

}  // namespace Kelvane::Vesk
