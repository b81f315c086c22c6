#include "engine/LevelFile.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Names.h"

namespace Kelvane::Zelt {

bool LevelRecord::Flag(std::string_view key) const { return Value(key, Json::Kind::Bool).AsBool(); }

int LevelRecord::Integer(std::string_view key) const { return ToInt(Number(Value(key, Json::Kind::Number), key)); }

const std::string& LevelRecord::Text(std::string_view key) const { return Value(key, Json::Kind::String).AsString(); }

Vec2 LevelRecord::Point(std::string_view key) const {
  const Json& pair = Value(key, Json::Kind::Array);
  return {Number(pair[size_t{0}], key), Number(pair[1], key)};
}

std::vector<int> LevelRecord::Integers(std::string_view key) const {
  std::vector<int> integers;
  for (const Json& item : Value(key, Json::Kind::Array).Items()) integers.push_back(ToInt(Number(item, key)));
  return integers;
}

float LevelRecord::Number(const Json& value, std::string_view what) {
  if (value.IsNumber() && std::isfinite(value.AsFloat())) return value.AsFloat();
  throw LevelError(fmt::format("\"{}\" lacks a finite number", what));
}

const Json& LevelRecord::Value(std::string_view key, Json::Kind kind) const {
  const Json* value = _json.Find(key);
  if (!value) throw LevelError(fmt::format("\"{}\" is missing", key));
  if (value->GetKind() != kind) throw LevelError(fmt::format("\"{}\" is not of the kind {}", key, EnumName(kind)));
  return *value;
}

}  // namespace Kelvane::Zelt
