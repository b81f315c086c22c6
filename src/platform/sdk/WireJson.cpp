// The only file that includes the JSON library, which is slow to compile.
#include "platform/sdk/WireJson.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Kelvane::sdk {
namespace {

using Library = nlohmann::json;

// Deeper values read as null, so that a hostile reply can't exhaust the stack.
constexpr int kMaxDepth = 32;

WireJson FromLibrary(const Library& json, int depth) {
  if (depth > kMaxDepth) return {};
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  const bool isHuge =
      json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  if (json.is_number_float() || isHuge) return json.get<double>();
  if (json.is_number()) return json.get<std::int64_t>();
  if (json.is_array()) {
    WireJson::Array elements;
    for (const Library& element : json) elements.push_back(FromLibrary(element, depth + 1));
    return WireJson(std::move(elements));
  }
  if (!json.is_object()) return {};
  WireJson object = WireJson::Object();
  for (const auto& member : json.items()) object.Add(member.key(), FromLibrary(member.value(), depth + 1));
  return object;
}

Library ToLibrary(const WireJson& json) {
  if (const auto* value = json.As<bool>()) return *value;
  if (const auto* value = json.As<std::int64_t>()) return *value;
  if (const auto* value = json.As<double>()) return *value;
  if (const auto* value = json.As<std::string>()) return *value;
  Library result = json.IsObject() ? Library::object() : json.IsNull() ? Library() : Library::array();
  for (const WireJson& element : json.Elements()) result.push_back(ToLibrary(element));
  for (const auto& [name, value] : json.Fields()) result[name] = ToLibrary(value);
  return result;
}

template <class T>
const T& OrEmpty(const T* value) {
  static const T empty;
  return value ? *value : empty;
}

}  // namespace

WireJson WireJson::Object(std::initializer_list<Members::value_type> members) { return WireJson(Members(members)); }

std::optional<WireJson> WireJson::Parse(std::string_view text) {
  const Library json = Library::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return FromLibrary(json, 0);
}

std::string WireJson::Dump() const { return ToLibrary(*this).dump(-1, ' ', false, Library::error_handler_t::replace); }

const std::string& WireJson::Text() const { return OrEmpty(As<std::string>()); }

const WireJson::Array& WireJson::Elements() const { return OrEmpty(As<Array>()); }

const WireJson::Members& WireJson::Fields() const { return OrEmpty(As<Members>()); }

const WireJson& WireJson::operator[](std::string_view name) const {
  for (const auto& [key, value] : Fields()) {
    if (key == name) return value;
  }
  return OrEmpty<WireJson>(nullptr);
}

WireJson& WireJson::Add(std::string name, WireJson value) {
  if (!IsObject()) _value = Members();
  std::get<Members>(_value).emplace_back(std::move(name), std::move(value));
  return *this;
}

}  // namespace Kelvane::sdk
