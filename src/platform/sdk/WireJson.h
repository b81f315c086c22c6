// Strict JSON with 64-bit numbers, as servers speak it, and the one reader of every JSON text from outside the game.
// The core's Json is lenient and 32-bit, for the game's data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Kelvane::sdk {

/// Reading never fails: what is missing or of another kind reads as null or as empty.
class WireJson {
 public:
  using Array = std::vector<WireJson>;
  using Members = std::vector<std::pair<std::string, WireJson>>;

  WireJson() = default;
  WireJson(bool value) : _value(value) {}
  WireJson(std::int64_t value) : _value(value) {}
  WireJson(double value) : _value(value) {}
  WireJson(std::string value) : _value(std::move(value)) {}
  WireJson(std::string_view value) : _value(std::string(value)) {}
  WireJson(const char* value) : _value(std::string(value)) {}
  explicit WireJson(Array elements) : _value(std::move(elements)) {}
  explicit WireJson(Members members) : _value(std::move(members)) {}

  /// A text nested deeper than this is refused whole, before anything of it is built.
  static constexpr int kMaxDepth = 32;

  static WireJson Object(std::initializer_list<Members::value_type> members = {});
  /// Nothing for a text that isn't JSON or is nested too deeply. Time and memory grow with the text's length alone.
  static std::optional<WireJson> Parse(std::string_view text);
  /// Null where `Parse` gives nothing.
  static WireJson ParseOrNull(std::string_view text) { return Parse(text).value_or(WireJson()); }
  std::string Dump() const;

  bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
  bool IsObject() const { return std::holds_alternative<Members>(_value); }
  /// The value if it is exactly of that kind.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&_value);
  }
  const std::string& Text() const;
  const Array& Elements() const;
  const Members& Fields() const;
  const WireJson& operator[](std::string_view name) const;

  /// Adds a member; anything but an object becomes one first.
  WireJson& Add(std::string name, WireJson value);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members> _value;
};

/// Reads the members of an object's text one at a time and keeps its place, so that a huge object can be taken over
/// several frames. It only finds where each value ends; the values are for the caller to parse. A key that isn't
/// JSON ends no more than its own member.
class WireJsonMembers {
 public:
  enum class Step { Member, Unfinished, End, Faulty };

  /// The text must outlive the reader. Blanks may surround the object.
  explicit WireJsonMembers(std::string_view text) : _text(text) {}

  /// Reads on to the end of the next member, or until it has looked at `budget` bytes, and takes what it looked at
  /// from the budget. Once faulty, always faulty.
  Step Next(std::size_t& budget);
  /// The member that `Next` has just found. The key is empty when it isn't JSON.
  const std::string& Key() const { return _key; }
  bool IsKeyRead() const { return _isKeyRead; }
  std::string_view Value() const { return _value; }

 private:
  enum class Place : std::uint8_t {
    BeforeObject,
    BeforeFirstKey,
    BeforeKey,
    InKey,
    BeforeColon,
    BeforeValue,
    InValue,
    AfterValue,
    AfterObject,
    Faulty
  };

  Step Found(std::size_t end);

  std::string_view _text;
  std::size_t _at = 0;
  std::size_t _begin = 0;
  std::size_t _depth = 0;
  Place _place = Place::BeforeObject;
  bool _isInText = false;
  bool _isEscaped = false;
  bool _isKeyRead = false;
  std::string _key;
  std::string_view _value;
};

}  // namespace Kelvane::sdk
