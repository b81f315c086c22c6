// The ledger of one spin of the slot machine, from the tap that starts it to the payout that settles it.
#pragma once

#include "platform/core/Handle.h"

namespace Kelvane::Fenwar2 {

/// What a spin costs leaves the wallet as it starts, and reaches the ledger only in the frame of its payout, together
/// with it: so no save, and no cloud, ever holds one without the other. The payout is decided as the spin starts, so
/// whatever comes first settles it: the payout itself, a save (the game quits, by Escape or a signal, or loses the
/// focus), or the end of the machine that runs it. A spin that nothing settled, as when the game is killed, costs
/// nothing and pays nothing: the coins held and the free spin in use were never saved as spent.
///
/// | kind  | while it runs                          | when it is settled                                |
/// |-------|----------------------------------------|---------------------------------------------------|
/// | paid  | its price is held, and can't be spent  | the price is debited and the payout credited     |
/// | free  | the free spin is no longer offered     | the free spin is spent and the payout credited   |
/// | bare  | nothing                                | the payout is credited                           |
class SlotSpin final : public Trackable {
 public:
  enum class Kind { Bare, Paid, Free };

  SlotSpin();
  SlotSpin(const SlotSpin&) = delete;
  SlotSpin& operator=(const SlotSpin&) = delete;
  /// A machine that goes away takes its spin's payout with it into the ledger.
  ~SlotSpin();

  /// Whether the wallet covers `price` for a paid spin, or a free spin is held for a free one. A bare spin costs
  /// nothing.
  [[nodiscard]] bool CanAfford(Kind kind, int price) const;
  /// Holds what the spin costs, `price` coins for a paid one. Its payout in coins is already decided. False, and
  /// nothing held, while a spin is unsettled or where the spin can't be afforded.
  bool Begin(Kind kind, int price, int payout);
  /// Charges the cost and credits the payout, in one frame. Does nothing when no spin is unsettled.
  void Settle();

  /// Whether a free spin is held that no spin here has taken.
  [[nodiscard]] bool OffersFreeSpin() const;

 private:
  Kind _kind = Kind::Bare;
  int _price = 0;
  int _payout = 0;
  bool _isUnsettled = false;
};

}  // namespace Kelvane::Fenwar2
