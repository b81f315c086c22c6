// Whether a value may replace the one that the cloud holds.
#pragma once

#include <string_view>

#include "platform/sdk/WireJson.h"

namespace Kelvane::Vesk {

/// `func` is "=" (write what differs), "+" (only a greater number), "-" (only a smaller one) or anything else (always).
/// A stored value of another type is never replaced, but a whole number counts as a double.
bool ShouldWrite(const sdk::WireJson& stored, const sdk::WireJson& newValue, std::string_view func);

}  // namespace Kelvane::Vesk
