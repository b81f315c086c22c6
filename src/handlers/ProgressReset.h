// Starting the current game afresh.
#pragma once

#include "platform/core/Delegate.h"

namespace Kelvane::Fenwar2 {

/// Removes the account's cloud record, so that no old value can merge back, then erases the game's progress on the way
/// to `nextScene`. The player's settings and his account stay. If a bound record can't be removed, nothing is erased
/// and `onFailure` is called.
void ResetProgress(std::string nextScene, Delegate<> onFailure);

}  // namespace Kelvane::Fenwar2
