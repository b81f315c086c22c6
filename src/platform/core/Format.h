// Composite formatting for texts that come from data: "{0} of {1:D2}".
//
// A placeholder is {index[,width][:format]}; "{{" and "}}" are literal braces. Number formats are D, X, F, N, P and G
// with an optional count of digits, or a pattern of 0, #, a point and a grouping comma. The point is always ".".
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Kelvane {

class FormatArgument {
 public:
  template <std::integral Integer>
  FormatArgument(Integer number) : _value(static_cast<std::int64_t>(number)) {}
  FormatArgument(bool flag) : _value(std::string(flag ? "True" : "False")) {}
  FormatArgument(float number) : _value(number) {}
  FormatArgument(double number) : _value(number) {}
  FormatArgument(std::string text) : _value(std::move(text)) {}
  FormatArgument(std::string_view text) : _value(std::string(text)) {}
  FormatArgument(const char* text) : _value(std::string(text)) {}

  /// Nothing when the format doesn't suit the value. A text ignores the format.
  [[nodiscard]] std::optional<std::string> ToString(std::string_view format = {}) const;

 private:
  std::variant<std::int64_t, float, double, std::string> _value;
};

/// Nothing when the format is malformed or names a missing argument.
std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArgument> arguments);

/// The same for a format that is known to be sound; a bad one comes back as it is.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
  return FormatComposite(format, arguments).value_or(std::string(format));
}

/// FormatNumber(0.5f, "P0") is "50%".
inline std::string FormatNumber(const FormatArgument& number, std::string_view format = {}) {
  return number.ToString(format).value_or(std::string(format));
}

}  // namespace Kelvane
