/*
 * Turns a document's text into a tree of nodes and answers lookups in it. Parse runs a recursive
 * descent: ParseValue chooses a step by the first character, ParseItems calls it back for each
 * item, and the steps share one place in the text. The first step to fail records the reason, and
 * its false unwinds the whole parse. Nodes copy their texts, so the tree doesn't depend on the
 * source staying alive. A lookup that finds nothing gives a null pointer or one shared null node.
 */
#include "platform/core/Json.h"

#include <algorithm>

#include "platform/core/Immortal.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"

namespace Kelvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Matched exactly, letter case included, and only between quotes; a bare word never gives a number
// that isn't finite.
constexpr std::pair<std::string_view, float> kQuotedNumbers[] = {
    {"INFINITY", std::numeric_limits<float>::infinity()},
    {"NEGINFINITY", -std::numeric_limits<float>::infinity()},
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
};

// A value of the wrong kind still counts as present: with {"a": null}, reading an integer from "a"
// stores 0 and returns true.
template <class Target, class Convert>
bool ReadInto(const Json* value, Target& target, Convert convert) {
  if (value) target = std::invoke(convert, *value);
  return value != nullptr;
}

}  // namespace

/// Every step returns false once it has recorded why the document is refused.
class Json::Parser {
 public:
  explicit Parser(std::string_view text) : _source(text) {
    if (_source.starts_with(kByteOrderMark)) _source.remove_prefix(kByteOrderMark.size());
  }

  bool ParseDocument(Json& root) {
    if (!ParseValue(root, 0)) return false;
    SkipBlanks();
    return AtEnd() || Fail("text after the end of the document");
  }

  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  bool ParseValue(Json& node, int depth) {
    SkipBlanks();
    // Taken after the blanks, so an object's value gets its own line even when its key stands on
    // an earlier one.
    node._line = _line;
    // The root is at depth 0, so a value at 200 passes and one at 201 is refused, which bounds the
    // recursion.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    if (Take('{')) return ParseItems(node, Kind::Object, '}', depth);
    if (Take('[')) return ParseItems(node, Kind::Array, ']', depth);
    if (Take('"')) return ParseString(node);
    return ParseWord(node);
  }

  bool ParseItems(Json& node, Kind kind, char closer, int depth) {
    node._kind = kind;
    if (Take(closer)) return true;
    do {
      // The reference holds through the recursion, which appends only to the item's own list. A
      // comma demands another item, so [1,] fails with "expected a value".
      Json& item = node._items.emplace_back();
      if (kind == Kind::Object && !ParseKey(item._key)) return false;
      if (!ParseValue(item, depth + 1)) return false;
    } while (Take(','));
    return Take(closer) || Fail(fmt::format("expected ',' or '{}'", closer));
  }

  bool ParseKey(std::string& key) {
    if (!Take('"')) return Fail("expected a key in quotes");
    return ReadQuoted(key) && (Take(':') || Fail("expected ':'"));
  }

  bool ParseString(Json& node) {
    node._kind = Kind::String;
    if (!ReadQuoted(node._text)) return false;
    for (const auto& [name, number] : kQuotedNumbers) {
      if (node._text != name) continue;
      node._kind = Kind::Number;
      node._number = number;
      node._text.clear();
    }
    return true;
  }

  // Starts just past the opening quote and ends past the closing one. A backslash only keeps the
  // next character from ending the text, and both stay in it: a\"b is kept as those four
  // characters.
  bool ReadQuoted(std::string& text) {
    const std::size_t first = _place;
    while (!AtEnd() && _source[_place] != '"') {
      if (_source[_place] == '\\' && _place + 1 < _source.size()) Advance();
      Advance();
    }
    if (AtEnd()) return Fail("a text has no closing quote");
    text = _source.substr(first, _place - first);
    Advance();
    return true;
  }

  // A word that is neither a literal nor a number costs only its own node.
  bool ParseWord(Json& node) {
    const std::size_t end = std::min(_source.find_first_of(",:[]{}\" \t\r\n", _place), _source.size());
    const std::string_view word = _source.substr(_place, end - _place);
    if (word.empty()) return Fail("expected a value");
    // Jumping without Advance keeps the line count right, because a word ends before any line
    // break.
    _place = end;

    if (Text::EqualsIgnoringCase(word, "true") || Text::EqualsIgnoringCase(word, "false")) {
      node._kind = Kind::Bool;
      node._bool = Text::EqualsIgnoringCase(word, "true");
    } else if (const auto number = Text::ToNumber<float>(word); number && std::isfinite(*number)) {
      node._kind = Kind::Number;
      node._number = *number;
      node._text = word;
    } else if (!Text::EqualsIgnoringCase(word, "null")) {
      Log::Warning("improper JSON formatting:{}", word);
    }
    return true;
  }

  bool Take(char wanted) {
    SkipBlanks();
    if (AtEnd() || _source[_place] != wanted) return false;
    Advance();
    return true;
  }

  void SkipBlanks() {
    while (!AtEnd() && std::string_view(" \t\r\n").find(_source[_place]) != std::string_view::npos) Advance();
  }

  void Advance() {
    if (_source[_place++] != '\n') return;
    ++_line;
    _lineStart = _place;
  }

  [[nodiscard]] bool AtEnd() const { return _place >= _source.size(); }

  bool Fail(std::string_view reason) {
    _error = fmt::format("line {}, column {}: {}", _line, _place - _lineStart + 1, reason);
    return false;
  }

  std::string_view _source;
  std::size_t _place = 0;
  std::size_t _lineStart = 0;
  int _line = 1;
  std::string _error;
};

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  Parser parser(text);
  if (Json root; parser.ParseDocument(root)) return root;
  if (error) *error = parser.Error();
  return std::nullopt;
}

const std::string& Json::AsString() const {
  static const std::string kNone;
  return _kind == Kind::String ? _text : kNone;
}

std::string_view Json::NumberText() const {
  return _kind == Kind::Number ? std::string_view(_text) : std::string_view();
}

std::int32_t Json::AsInt() const { return ToInt(_number); }

const Json* Json::Find(std::string_view key) const {
  // An array's elements have empty keys, so without the check for an object an empty key would
  // find the first of them.
  const auto found = std::ranges::find(_items, key, &Json::_key);
  return IsObject() && found != _items.end() ? &*found : nullptr;
}

const Json& Json::operator[](std::string_view key) const {
  const Json* value = Find(key);
  // The shared null node lets lookups be chained through levels that aren't there.
  return value ? *value : Immortal<const Json>();
}

const Json& Json::operator[](std::size_t index) const {
  return index < _items.size() ? _items[index] : Immortal<const Json>();
}

bool Json::Read(std::string_view key, bool& target) const { return ReadInto(Find(key), target, &Json::AsBool); }

bool Json::Read(std::string_view key, float& target) const { return ReadInto(Find(key), target, &Json::AsFloat); }

bool Json::Read(std::string_view key, std::int32_t& target) const { return ReadInto(Find(key), target, &Json::AsInt); }

// The number passes through a float, so whole numbers beyond 16777216 may arrive rounded;
// NumberText keeps their digits.
bool Json::Read(std::string_view key, std::int64_t& target) const {
  return ReadInto(Find(key), target, [](const Json& value) { return ToInt<std::int64_t>(value.AsFloat()); });
}

bool Json::Read(std::string_view key, std::string& target) const {
  return ReadInto(Find(key), target, &Json::AsString);
}

}  // namespace Kelvane
