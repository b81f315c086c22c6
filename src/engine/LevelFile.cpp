#include "engine/LevelFile.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Names.h"

namespace Kelvane::Zelt {

bool LevelRecord::Flag(std::string_view key) const { return Value(key, Json::Kind::Bool).AsBool(); }

int LevelRecord::Integer(std::string_view key, int least, int most) const {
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
  if (!value.IsNumber() || !std::isfinite(value.AsFloat())) throw LevelError(fmt::format("{} is no number", what));
  const double number = value.AsFloat();
  if (std::trunc(number) != number) {
    throw LevelError(fmt::format("{} is {}, not a whole number", what, value.AsFloat()));
  }
  // Written out in full: the shortest form of a float rounds its last digits to zeros.
  if (number < least || number > most) {
    throw LevelError(fmt::format("{} is {:.0f}, not {} to {}", what, number, least, most));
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
