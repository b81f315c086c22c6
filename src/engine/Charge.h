// Spending a charge in whole costs, in one step however large it is.
#pragma once

#include <cmath>

namespace Kelvane::Zelt {

/// A charge that covers up to so many costs pays them one at a time, each rounding as a float does, as the tick always
/// has: every charge of a played battle is settled that way and comes out to the bit as before. A larger one pays them
/// all at once, to the exact remainder.
inline constexpr int kCostsPaidOneByOne = 16;

/// What is left of `charge` once it has paid `cost` as many whole times as it covers: below `cost`. An endless charge,
/// or one that is no number, is spent to nothing. A cost that is not above 0 takes nothing.
inline float SpendWholeCosts(float charge, float cost) {
  if (!(cost > 0)) return charge;
  if (!std::isfinite(charge)) return 0;
  if (charge >= cost * (kCostsPaidOneByOne + 1)) return std::fmod(charge, cost);
  while (charge >= cost) charge -= cost;
  return charge;
}

/// What a charge below 0 comes to once whole `cost`s have been added to it until it is 0 or more: below `cost`.
inline float RepayWholeCosts(float charge, float cost) {
  if (!(cost > 0)) return charge;
  if (!std::isfinite(charge)) return 0;
  if (charge < -cost * kCostsPaidOneByOne) {
    const float left = std::fmod(charge, cost) + cost;
    // A debt of whole costs leaves -0, which one cost more makes exactly `cost`.
    return left < cost ? left : 0;
  }
  while (charge < 0) charge += cost;
  return charge;
}

}  // namespace Kelvane::Zelt
