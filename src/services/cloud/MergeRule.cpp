/*
 * Decides by type first and by `func` second whether a new value replaces the stored one. An empty
 * place in the cloud takes anything.
 */
#include "services/cloud/MergeRule.h"

#include <cmath>
#include <limits>

namespace Kelvane::Vesk {
namespace {

bool Differ(std::int64_t a, std::int64_t b) { return a != b; }

// The threshold is the smallest positive double, so in practice any difference counts.
bool Differ(double a, double b) { return std::abs(a - b) > std::numeric_limits<double>::denorm_min(); }

template <class Number>
bool Wins(Number newValue, Number stored, std::string_view func) {
  if (func == "=") return Differ(newValue, stored);
  if (func == "+") return newValue > stored;
  if (func == "-") return newValue < stored;
  return true;
}

}  // namespace

bool ShouldWrite(const sdk::WireJson& stored, const sdk::WireJson& newValue, std::string_view func) {
  if (stored.IsNull()) return true;
  const auto* storedWhole = stored.As<std::int64_t>();
  // A whole number can't replace a stored double: 3 over 2.5 is refused even with "+", while 2.5
  // over a stored 2 is written.
  if (const auto* whole = newValue.As<std::int64_t>()) return storedWhole && Wins(*whole, *storedWhole, func);
  if (const auto* real = newValue.As<double>()) {
    if (storedWhole) return Wins(*real, static_cast<double>(*storedWhole), func);
    return stored.As<double>() && Wins(*real, *stored.As<double>(), func);
  }
  // Text has no greater or smaller, so only "=" compares it.
  return stored.As<std::string>() && (func != "=" || stored.Text() != newValue.Text());
}

}  // namespace Kelvane::Vesk
