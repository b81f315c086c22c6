// The only file that includes the JSON library, which is slow to compile.
#include "platform/sdk/WireJson.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Kelvane::sdk {
namespace {

using Library = nlohmann::json;

// Follows only the brackets and the texts, which in a text that is JSON up to some point are what the library sees
// up to there. So the library never meets a deeper value, and the conversion below recurses no deeper.
bool NestsWithinBound(std::string_view text) {
  // Closers alone can't take it past its range, however long the text.
  std::ptrdiff_t depth = 0;
  bool isInText = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (isInText) {
      // Skips the escaped character, so that the quote in \" doesn't end the text and expose
      // brackets that belong to it.
      if (c == '\\') ++at;
      isInText = c != '"';
    } else if (c == '"') {
      isInText = true;
    } else if ((c == '[' || c == '{') && ++depth > WireJson::kMaxDepth) {
      return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Recurses once for each level of nesting, so Parse must have checked the depth first.
WireJson FromLibrary(const Library& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  // The library reads integers from zero up as unsigned. 9223372036854775807 still fits a signed
  // one; one more becomes a double, with its rounding, instead of turning negative.
  const bool isHuge =
      json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  // Must come before the next test, because is_number holds for floating-point values too.
  if (json.is_number_float() || isHuge) return json.get<double>();
  if (json.is_number()) return json.get<std::int64_t>();
  if (json.is_array()) {
    WireJson::Array elements;
    for (const Library& element : json) elements.push_back(FromLibrary(element));
    return WireJson(std::move(elements));
  }
  if (!json.is_object()) return {};
  WireJson object = WireJson::Object();
  // The library keeps members sorted by name and, for a repeated name, the last value, so the
  // order of the text is gone here.
  for (const auto& member : json.items()) object.Add(member.key(), FromLibrary(member.value()));
  return object;
}

Library ToLibrary(const WireJson& json) {
  if (const auto* value = json.As<bool>()) return *value;
  if (const auto* value = json.As<std::int64_t>()) return *value;
  if (const auto* value = json.As<double>()) return *value;
  if (const auto* value = json.As<std::string>()) return *value;
  // Elements and Fields are empty for a value of another kind, so at most one loop below does
  // anything, and null passes through both.
  Library result = json.IsObject() ? Library::object() : json.IsNull() ? Library() : Library::array();
  for (const WireJson& element : json.Elements()) result.push_back(ToLibrary(element));
  for (const auto& [name, value] : json.Fields()) result[name] = ToLibrary(value);
  return result;
}

template <class T>
const T& OrEmpty(const T* value) {
  // Lives as long as the program, so the accessors can return a reference even when there is no
  // such value.
  static const T empty;
  return value ? *value : empty;
}

}  // namespace

WireJson WireJson::Object(std::initializer_list<Members::value_type> members) { return WireJson(Members(members)); }

// Nullopt means that the text couldn't be read; the text "null" succeeds and gives a null value.
std::optional<WireJson> WireJson::Parse(std::string_view text) {
  if (!NestsWithinBound(text)) return std::nullopt;
  const Library json = Library::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return FromLibrary(json);
}

// One line, with UTF-8 left unescaped. Bytes that aren't valid UTF-8 are replaced, where the
// library would otherwise throw.
std::string WireJson::Dump() const { return ToLibrary(*this).dump(-1, ' ', false, Library::error_handler_t::replace); }

const std::string& WireJson::Text() const { return OrEmpty(As<std::string>()); }

const WireJson::Array& WireJson::Elements() const { return OrEmpty(As<Array>()); }

const WireJson::Members& WireJson::Fields() const { return OrEmpty(As<Members>()); }

// Gives null for a missing name and for a value that is no object, so lookups can be chained
// without checks. The first of several equal names wins.
const WireJson& WireJson::operator[](std::string_view name) const {
  for (const auto& [key, value] : Fields()) {
    if (key == name) return value;
  }
  return OrEmpty<WireJson>(nullptr);
}

// A value that isn't an object is replaced by one, and what it held is lost. Names aren't
// compared, so adding one twice keeps both.
WireJson& WireJson::Add(std::string name, WireJson value) {
  if (!IsObject()) _value = Members();
  std::get<Members>(_value).emplace_back(std::move(name), std::move(value));
  return *this;
}

namespace {

// The four blanks that JSON allows, whatever the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Walks the object one character at a time and stops at each member. Its whole state is in the
// fields, so after Unfinished a call with a new budget goes on at the same character. In
// {"a":1,"b":[2]} the first call stops at the comma with the value 1, the second behind the
// bracket with [2], and the third returns End.
WireJsonMembers::Step WireJsonMembers::Next(std::size_t& budget) {
  const auto fault = [this] {
    _place = Place::Faulty;
    return Step::Faulty;
  };
  for (; _at < _text.size(); ++_at) {
    // Tested before the budget, so a fault stays a fault even when nothing is left to spend.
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
        // Only an empty object may close here; after a comma a key must follow, so {"a":1,} is a
        // fault.
        if (c == '}' && _place == Place::BeforeFirstKey) {
          _place = Place::AfterObject;
          continue;
        }
        if (c != '"') return fault();
        _begin = _at;
        _place = Place::InKey;
        continue;
      case Place::InKey: {
        // Uses up the mark of a backslash, so the character after it can neither end the key nor
        // escape another.
        if (std::exchange(_isEscaped, false)) continue;
        _isEscaped = c == '\\';
        if (c != '"') continue;
        // Parsed with its quotes, which resolves the escapes. A key that can't be read is left
        // empty and marked, and the walk goes on.
        const std::optional<WireJson> key = WireJson::Parse(_text.substr(_begin, _at + 1 - _begin));
        _isKeyRead = key.has_value();
        _key = key ? key->Text() : std::string();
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
        // The first character belongs to the value and may already open a text or a bracket.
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
          // The ending character isn't consumed: the next call reads it again as the separator.
          // With nothing before it, as in {"a":,}, the value is missing.
          return _at == _begin ? fault() : Found(_at);
        }
        // A closer at depth 0 was handled above, so the depth can't fall below zero.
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
  // Text that runs out before the closing brace is a fault, as in {"a":1.
  return _place == Place::AfterObject ? Step::End : fault();
}

// Cuts the value out unparsed, so whether it is valid JSON shows only when it is parsed.
WireJsonMembers::Step WireJsonMembers::Found(std::size_t end) {
  _value = _text.substr(_begin, end - _begin);
  _place = Place::AfterValue;
  _at = end;
  return Step::Member;
}

}  // namespace Kelvane::sdk
