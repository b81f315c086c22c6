// The arithmetic that model files may write wherever a number is expected.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace Kelvane::Bake::Figures {

/// Gives the value of a name, or nothing when it is unknown.
using NameLookup = std::function<std::optional<float>(std::string_view)>;

/// Evaluates a text such as "4+sin(i*30)/2". Angles are in degrees, and a comparison gives 1 or 0.
/// Throws std::runtime_error when the text is malformed or its value is not finite.
float EvaluateExpression(std::string_view text, const NameLookup& lookup);

}  // namespace Kelvane::Bake::Figures
