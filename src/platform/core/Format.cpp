/*
 * Turns numbers and texts into strings by composite formats such as "{0,6:N2}". FormatComposite
 * copies the literal text and hands what stands between braces to WritePlaceholder, which picks
 * the argument, lets its ToString render it and pads the result. Numbers travel as a Decimal, a
 * string of digits with a movable point, so that rounding, percent and grouping work on decimal
 * digits. A format that doesn't fit yields an empty optional, which each caller here passes up,
 * dropping the text built so far.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Text.h"

namespace Kelvane {
namespace {

constexpr int kMaxWidth = 1000;
// A letter with a larger count, such as "F100", is taken as a pattern instead.
constexpr int kMaxDigits = 99;
constexpr int kDefaultDecimals = 2;
// As many digits as each type can be trusted with, so that 0.1f + 0.2f shows as 0.3.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// The calls to Write fill this by position, so the order of the fields matters.
struct Shape {
  int leastWhole = 1;
  int leastDecimals = 0;
  int mostDecimals = 0;
  bool grouped = false;
};

/// A number as decimal digits, which is rounded the way people do it: a half goes away from zero.
class Decimal {
 public:
  // The sign is cut from the text rather than the number negated, since the smallest 64-bit value
  // has no positive counterpart.
  explicit Decimal(std::int64_t number) : _negative(number < 0), _digits(fmt::format("{}", number)) {
    if (_negative) _digits.erase(0, 1);
    _point = static_cast<int>(_digits.size());
  }

  Decimal(double number, int significant) : _negative(number < 0) {
    // Scientific notation gives exactly `significant` digits and the place of the point: 0.05 with
    // 7 is "5.000000e-02", so _digits is 5000000 and _point is -1.
    const std::string scientific = fmt::format("{:.{}e}", std::abs(number), significant - 1);
    const auto exponent = scientific.find('e');
    _digits = scientific.substr(0, exponent).erase(1, 1);
    _point = Text::ToNumber<int>(scientific.substr(exponent + 1)).value_or(0) + 1;
  }

  void MakePercent() { _point += 2; }

  std::string Write(const Shape& shape) {
    // Must come first: it brings _point inside _digits, which both substr calls need. It changes
    // the digits for good, so MakePercent has to be called before Write.
    Round(shape.mostDecimals);
    std::string whole = _digits.substr(0, _point);
    std::string decimals = _digits.substr(_point);
    // Empties a whole part of nothing but zeros; leastWhole then decides whether 0.5 shows as
    // "0.5" or ".5".
    whole.erase(0, whole.find_first_not_of('0'));
    whole.insert(0, std::max(shape.leastWhole - static_cast<int>(whole.size()), 0), '0');
    while (std::ssize(decimals) > shape.leastDecimals && decimals.back() == '0') decimals.pop_back();
    // Runs from right to left, so a new comma doesn't shift the places still to come: 1234567 gets
    // one at 4, then at 1.
    for (auto place = std::ssize(whole) - 3; shape.grouped && place > 0; place -= 3) whole.insert(place, 1, ',');

    // Judged after rounding, so that -0.001 with two decimals is "0.00" and not "-0.00".
    const bool isZero = _digits.find_first_not_of('0') == std::string::npos;
    return fmt::format("{}{}{}{}", _negative && !isZero ? "-" : "", whole, decimals.empty() ? "" : ".", decimals);
  }

 private:
  // Leaves exactly that many digits after the point, and a leading zero to carry into.
  void Round(int decimals) {
    const int padding = std::max(-_point, 0) + 1;
    _digits.insert(0, padding, '0');
    _point += padding;
    // Keeps one extra digit to round by, filling up with zeros where digits run out. For 9.995 to
    // two decimals, 09995 drops its 5 and the carry turns 0999 into 1000, read as 10.00.
    _digits.resize(_point + decimals + 1, '0');
    bool carry = _digits.back() >= '5';
    _digits.pop_back();
    // Stops at the latest on the leading zero inserted above, so it can't run past the front.
    for (auto digit = _digits.rbegin(); carry; ++digit) {
      carry = *digit == '9';
      *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
  }

  bool _negative;
  std::string _digits;
  // How many digits stand before the point. Until Round it may be negative or lie past the end of
  // _digits.
  int _point = 0;
};

// "#,##0.0#", with whatever stands before and after it copied.
std::string WritePattern(Decimal number, std::string_view pattern) {
  const auto first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) return std::string(pattern);
  const std::string_view core = pattern.substr(first, pattern.find_first_not_of("0#.,", first) - first);
  const std::string_view whole = core.substr(0, core.find('.'));
  const std::string_view decimals = core.substr(whole.size());
  const auto count = [](std::string_view text, char c) { return static_cast<int>(std::ranges::count(text, c)); };

  if (count(pattern, '%') > 0) number.MakePercent();
  // "#,##0.0#" gives 1, 1, 2 and grouping, so 1234.5 becomes "1,234.5". A '#' in the whole part
  // demands no digit.
  const Shape shape{count(whole, '0'), count(decimals, '0'), count(decimals, '0') + count(decimals, '#'),
                    count(whole, ',') > 0};
  return fmt::format("{}{}{}", pattern.substr(0, first), number.Write(shape), pattern.substr(first + core.size()));
}

std::optional<std::string> WriteNumber(Decimal number, std::optional<std::int64_t> integer, std::string_view format) {
  if (format.empty()) format = "G";
  const auto digits = Text::ToNumber<int>(format.substr(1));
  const bool isLetter = Text::ToLower(format.substr(0, 1)) != Text::ToUpper(format.substr(0, 1));
  const bool isStandard = isLetter && (format.size() == 1 || (digits && *digits >= 0 && *digits <= kMaxDigits));
  if (!isStandard) return WritePattern(std::move(number), format);

  const int decimals = digits.value_or(kDefaultDecimals);
  switch (Text::ToUpper(format)[0]) {
    case 'G':
      return number.Write({1, 0, kDoubleDigits});
    case 'F':
      return number.Write({1, decimals, decimals});
    case 'N':
      return number.Write({1, decimals, decimals, true});
    case 'P':
      number.MakePercent();
      return number.Write({1, decimals, decimals, true}) + '%';
    case 'D':
      if (!integer) return std::nullopt;
      // The sign isn't counted: -5 with D2 is "-05".
      return number.Write({std::max(digits.value_or(1), 1)});
    case 'X': {
      if (!integer) return std::nullopt;
      // A negative number shows as its 64-bit two's complement, so -1 is sixteen f's.
      const std::string hex = fmt::format("{:0{}x}", static_cast<std::uint64_t>(*integer), digits.value_or(1));
      return format[0] == 'X' ? Text::ToUpper(hex) : hex;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::string> WriteReal(double number, int significant, std::string_view format) {
  // These have no digits for Decimal to take apart, so they are answered first, whatever the
  // format.
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  return WriteNumber(Decimal(number, significant), std::nullopt, format);
}

// What stands between a placeholder's braces.
std::optional<std::string> WritePlaceholder(std::string_view inside, std::span<const FormatArgument> arguments) {
  const auto colon = inside.find(':');
  // Split only before the colon, as a comma after it belongs to the number format.
  const auto fields = Text::Split(inside.substr(0, colon), ',');
  const auto index = Text::ToNumber<std::size_t>(Text::Trim(fields[0]));
  const auto width = fields.size() > 1 ? Text::ToNumber<int>(Text::Trim(fields[1])) : 0;
  if (fields.size() > 2 || !index || *index >= arguments.size()) return std::nullopt;
  // The bound is checked before the width is negated below, and keeps a format from asking for
  // huge padding.
  if (!width || *width > kMaxWidth || *width < -kMaxWidth) return std::nullopt;

  auto text = arguments[*index].ToString(colon == std::string_view::npos ? "" : inside.substr(colon + 1));
  if (!text || *width == 0) return text;
  // A negative width pads on the right: 42 is "42   " with -5 and "   42" with 5.
  return *width < 0 ? fmt::format("{:<{}}", *text, -*width) : fmt::format("{:>{}}", *text, *width);
}

}  // namespace

std::optional<std::string> FormatArgument::ToString(std::string_view format) const {
  if (const auto* integer = std::get_if<std::int64_t>(&_value)) return WriteNumber(Decimal(*integer), *integer, format);
  if (const auto* real = std::get_if<float>(&_value)) return WriteReal(*real, kFloatDigits, format);
  if (const auto* real = std::get_if<double>(&_value)) return WriteReal(*real, kDoubleDigits, format);
  return std::get<std::string>(_value);
}

std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string result;
  for (;;) {
    const auto brace = format.find_first_of("{}");
    result += format.substr(0, brace);
    if (brace == std::string_view::npos) return result;
    format.remove_prefix(brace);

    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}".
    if (format.starts_with("{{") || format.starts_with("}}")) {
      result += format[0];
      format.remove_prefix(2);
      continue;
    }
    const auto close = format.find('}');
    // Position 0 means a lone closing brace.
    if (close == 0 || close == std::string_view::npos) return std::nullopt;
    const auto text = WritePlaceholder(format.substr(1, close - 1), arguments);
    if (!text) return std::nullopt;
    result += *text;
    format.remove_prefix(close + 1);
  }
}

}  // namespace Kelvane
