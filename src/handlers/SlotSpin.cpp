#include "handlers/SlotSpin.h"

#include <utility>

#include "handlers/FreeSpin.h"
#include "handlers/Manager_Prefs.h"
#include "model/Commands.h"
#include "model/ModelBody_Game.h"

namespace Kelvane::Fenwar2 {

using Vesk::ModelBody_Game;

SlotSpin::SlotSpin() { Manager_Prefs::onSave += {this, &SlotSpin::Settle}; }

SlotSpin::~SlotSpin() {
  Manager_Prefs::onSave -= {this, &SlotSpin::Settle};
  Settle();
}

bool SlotSpin::CanAfford(Kind kind, int price) const {
  switch (kind) {
    case Kind::Bare:
      return true;
    case Kind::Paid:
      return ModelBody_Game::Head() && ModelBody_Game::Head()->CanAfford(price, 0);
    case Kind::Free:
      return FreeSpin::IsHeld();
  }
  return false;
}

bool SlotSpin::Begin(Kind kind, int price, int payout) {
  if (_isUnsettled || !CanAfford(kind, price)) return false;
  _kind = kind;
  _price = kind == Kind::Paid ? price : 0;
  _payout = payout;
  _isUnsettled = true;
  // The wallet shows the price gone at once, though the ledger is charged only with the payout.
  if (_price > 0) ModelBody_Game::Head()->HoldCoins(_price);
  return true;
}

// A spin that was afforded at its start is charged even if a merge has since lowered the balance.
void SlotSpin::Settle() {
  if (!std::exchange(_isUnsettled, false)) return;
  const auto game = ModelBody_Game::Head();
  if (!game) return;
  if (_kind == Kind::Free) FreeSpin::Spend();
  game->HoldCoins(0);
  game->debitCoins.IncValue(_price);
  Command_AddCash::Instance().Execute(Command_AddCash::kCoins, _payout);
}

bool SlotSpin::OffersFreeSpin() const { return FreeSpin::IsHeld() && !(_isUnsettled && _kind == Kind::Free); }

}  // namespace Kelvane::Fenwar2
