// Small operations on UTF-8 text, none of which depends on the locale.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::Text {

/// Every piece between separators, empty ones included. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);

/// These three know only the ASCII letters.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The bytes of the first character.
std::string_view FirstCharacter(std::string_view text);

/// Writes everything but letters, digits and "-._~" as %XX.
std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

/// The number that the whole text spells, with a decimal point; nothing if it spells none or is out of range.
template <class Number>
std::optional<Number> ToNumber(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace Kelvane::Text
