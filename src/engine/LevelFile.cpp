/*
 * Reads typed values out of one JSON object and turns a missing key, a wrong kind or an unfit
 * number into a LevelError that names it. The keyed readers go through Value, which checks the key
 * and its kind; Number and Whole then check the value itself, and can also be called on a bare
 * Json. Whole judges a number by its digits as written, which WholeDigits brings into plain form,
 * and makes an int of it only after the range test.
 */
#include "engine/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/core/Names.h"

namespace Kelvane::Zelt {

namespace {

/// The number that a JSON literal writes ("-12", "1.50e2", "2e9"), in whole digits, or nothing when it has a fraction
/// or isn't a plain literal. Exact however many digits the literal has.
std::optional<std::string> WholeDigits(std::string_view literal) {
  std::size_t at = 0;
  const bool isNegative = at < literal.size() && literal[at] == '-';
  if (at < literal.size() && (literal[at] == '-' || literal[at] == '+')) ++at;
  const auto digitsFrom = [&literal, &at] {
    const std::size_t first = at;
    while (at < literal.size() && std::isdigit(static_cast<unsigned char>(literal[at]))) ++at;
    return literal.substr(first, at - first);
  };
  // All digits are gathered without the point, whose place is kept apart. "1.50e2" gives "150"
  // with the point first at 1, then at 3, so it is whole; "1.5" keeps a 5 behind the point and is
  // not.
  std::string digits(digitsFrom());
  // Where the point stands in `digits`, once the exponent has moved it.
  long long point = static_cast<long long>(digits.size());
  if (at < literal.size() && literal[at] == '.') {
    ++at;
    digits += digitsFrom();
  }
  if (digits.empty()) return std::nullopt;
  if (at < literal.size() && (literal[at] == 'e' || literal[at] == 'E')) {
    ++at;
    const bool isExponentNegative = at < literal.size() && literal[at] == '-';
    if (at < literal.size() && (literal[at] == '-' || literal[at] == '+')) ++at;
    const std::string_view exponent = digitsFrom();
    if (exponent.empty()) return std::nullopt;
    // Far past any count: the literal is finite, so a large exponent can only move a zero or make a fraction.
    constexpr long long kFarthest = 100'000;
    long long shift = 0;
    // Capped at each digit, so that an exponent of whatever length cannot overflow `shift`.
    for (const char digit : exponent) shift = std::min(kFarthest, shift * 10 + (digit - '0'));
    point += isExponentNegative ? -shift : shift;
  }
  if (at != literal.size()) return std::nullopt;

  const std::size_t first = digits.find_first_not_of('0');
  // Zero is settled before the sign and the point matter: "-0.0" and "0e5" both give "0".
  if (first == std::string::npos) return "0";
  digits.erase(0, first);
  // Dropped zeros move the point too. "0.05e2" is "005" with the point at 3, then "5" with the
  // point at 1, hence "5".
  point -= static_cast<long long>(first);
  if (point <= 0) return std::nullopt;
  const auto wholeLength = static_cast<std::size_t>(point);
  if (wholeLength < digits.size()) {
    if (digits.find_first_not_of('0', wholeLength) != std::string::npos) return std::nullopt;
    digits.resize(wholeLength);
  }
  // Adds the zeros that the exponent calls for, so "2e9" gets ten digits. The 400 bounds the
  // padding; a number cut there is still far too long to pass Whole.
  digits.resize(std::max(digits.size(), std::min<std::size_t>(wholeLength, 400)), '0');
  return isNegative ? '-' + digits : digits;
}

}  // namespace

bool LevelRecord::Flag(std::string_view key) const { return Value(key, Json::Kind::Bool).AsBool(); }

int LevelRecord::Integer(std::string_view key, int least, int most) const {
  // Whole writes `what` as given, so the quotes are added here; Number adds its own.
  return Whole(Value(key, Json::Kind::Number), fmt::format("\"{}\"", key), least, most);
}

const std::string& LevelRecord::Text(std::string_view key) const { return Value(key, Json::Kind::String).AsString(); }

Vec2 LevelRecord::Point(std::string_view key) const {
  const Json& pair = Value(key, Json::Kind::Array);
  return {Number(pair[size_t{0}], key), Number(pair[1], key)};
}

std::vector<int> LevelRecord::Integers(std::string_view key) const {
  std::vector<int> integers;
  const std::string what = fmt::format("an element of \"{}\"", key);
  for (const Json& item : Value(key, Json::Kind::Array).Items()) integers.push_back(Whole(item, what));
  return integers;
}

float LevelRecord::Number(const Json& value, std::string_view what) {
  if (value.IsNumber() && std::isfinite(value.AsFloat())) return value.AsFloat();
  throw LevelError(fmt::format("\"{}\" lacks a finite number", what));
}

int LevelRecord::Whole(const Json& value, std::string_view what, int least, int most) {
  // Must come before WholeDigits, whose cap on the exponent counts on a finite literal.
  if (!value.IsNumber() || !std::isfinite(value.AsFloat())) throw LevelError(fmt::format("{} is no number", what));
  const std::string_view written = value.NumberText();
  const std::optional<std::string> whole = WholeDigits(written);
  if (!whole) throw LevelError(fmt::format("{} is {}, not a whole number", what, written));
  // Compared as written: a float would take 999999.99 for 1000000, and write 2147483647 as 2147483648.
  constexpr std::size_t kMostDigits = 12;
  const std::string_view digits = std::string_view(*whole).substr(whole->starts_with('-') ? 1 : 0);
  // Twelve digits fit a long long, so stoll cannot overflow. For a longer number the 0 is only a
  // filler: the length test below refuses it whatever the range.
  const long long number = digits.size() > kMostDigits ? 0 : std::stoll(*whole);
  if (digits.size() > kMostDigits || number < least || number > most) {
    throw LevelError(fmt::format("{} is {}, not {} to {}", what, *whole, least, most));
  }
  return static_cast<int>(number);
}

const Json& LevelRecord::Value(std::string_view key, Json::Kind kind) const {
  const Json* value = _json.Find(key);
  if (!value) throw LevelError(fmt::format("\"{}\" is missing", key));
  if (value->GetKind() != kind) throw LevelError(fmt::format("\"{}\" is not of the kind {}", key, EnumName(kind)));
  return *value;
}

}  // namespace Kelvane::Zelt
