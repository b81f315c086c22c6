// The slot machine's free spin, which a won battle earns for the next visit to the campaign map.
#pragma once

#include <utility>

namespace Kelvane::Fenwar2 {

/// Lasts for the run, across the scenes that earn, forfeit and take it.
class FreeSpin {
 public:
  static void Earn() { _isEarned = true; }
  /// A new battle has begun.
  static void Forfeit() { _isEarned = false; }
  /// Whether this visit offers it.
  static bool Take() { return std::exchange(_isEarned, false); }

 private:
  static inline bool _isEarned = false;
};

}  // namespace Kelvane::Fenwar2
