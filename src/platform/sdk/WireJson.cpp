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

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

WireJsonMembers::Step WireJsonMembers::Next(std::size_t& budget) {
  const auto fault = [this] {
    _place = Place::Faulty;
    return Step::Faulty;
  };
  for (; _at < _text.size(); ++_at) {
    if (_place == Place::Faulty) break;
    if (budget == 0) return Step::Unfinished;
    --budget;
    const char c = _text[_at];
    switch (_place) {
      case Place::BeforeObject:
        if (IsBlank(c)) continue;
        if (c != '{') return fault();
        _place = Place::BeforeFirstKey;
        continue;
      case Place::BeforeFirstKey:
      case Place::BeforeKey:
        if (IsBlank(c)) continue;
        if (c == '}' && _place == Place::BeforeFirstKey) {
          _place = Place::AfterObject;
          continue;
        }
        if (c != '"') return fault();
        _begin = _at;
        _place = Place::InKey;
        continue;
      case Place::InKey: {
        if (std::exchange(_isEscaped, false)) continue;
        _isEscaped = c == '\\';
        if (c != '"') continue;
        const Library key = Library::parse(_text.substr(_begin, _at + 1 - _begin), nullptr, false);
        if (!key.is_string()) return fault();
        _key = key.get<std::string>();
        _place = Place::BeforeColon;
        continue;
      }
      case Place::BeforeColon:
        if (IsBlank(c)) continue;
        if (c != ':') return fault();
        _place = Place::BeforeValue;
        continue;
      case Place::BeforeValue:
        if (IsBlank(c)) continue;
        _begin = _at;
        _depth = 0;
        _place = Place::InValue;
        [[fallthrough]];
      case Place::InValue:
        if (_isInText) {
          if (std::exchange(_isEscaped, false)) continue;
          _isEscaped = c == '\\';
          if (c != '"') continue;
          _isInText = false;
          if (_depth == 0) return Found(_at + 1);
          continue;
        }
        if (c == '"') _isInText = true;
        if (c == '{' || c == '[') ++_depth;
        // A number or a word ends where the object goes on.
        if (_depth == 0 && (c == ',' || c == '}' || c == ']' || IsBlank(c))) {
          return _at == _begin ? fault() : Found(_at);
        }
        if ((c == '}' || c == ']') && --_depth == 0) return Found(_at + 1);
        continue;
      case Place::AfterValue:
        if (IsBlank(c)) continue;
        if (c != ',' && c != '}') return fault();
        _place = c == ',' ? Place::BeforeKey : Place::AfterObject;
        continue;
      case Place::AfterObject:
        if (!IsBlank(c)) return fault();
        continue;
      case Place::Faulty:
        break;
    }
  }
  return _place == Place::AfterObject ? Step::End : fault();
}

WireJsonMembers::Step WireJsonMembers::Found(std::size_t end) {
  _value = _text.substr(_begin, end - _begin);
  _place = Place::AfterValue;
  _at = end;
  return Step::Member;
}

}  // namespace Kelvane::sdk
