// Starting the current game afresh.
#pragma once

#include "platform/core/Delegate.h"

namespace Kelvane::Fenwar2 {

/// Why a reset erased nothing.
enum class ResetRefusal {
  /// No game is loaded, so there is nothing to erase yet.
  NoGame,
  /// The account's cloud record still stands.
  CloudKept,
};

/// Removes the account's cloud record, so that no old value can merge back, then erases the game's progress on the way
/// to `nextScene`. The player's settings and his account stay. If it can't, nothing is erased and `onRefusal` hears
/// why.
void ResetProgress(std::string nextScene, Delegate<ResetRefusal> onRefusal);

}  // namespace Kelvane::Fenwar2
