// The JSON tree of the game's data. Unlike strict JSON it keeps repeated keys in order, takes texts verbatim between
// the quotes, reads true, false and null in any letter case, and holds numbers as 32-bit floats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  /// Deeper documents are refused.
  static constexpr int kMaxDepth = 200;

  /// The document's tree. For a malformed one there is none, and `error` gets "line L, column C: reason".
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

  [[nodiscard]] Kind GetKind() const { return _kind; }
  [[nodiscard]] bool IsNull() const { return _kind == Kind::Null; }
  [[nodiscard]] bool IsBool() const { return _kind == Kind::Bool; }
  [[nodiscard]] bool IsNumber() const { return _kind == Kind::Number; }
  [[nodiscard]] bool IsString() const { return _kind == Kind::String; }
  [[nodiscard]] bool IsArray() const { return _kind == Kind::Array; }
  [[nodiscard]] bool IsObject() const { return _kind == Kind::Object; }

  /// A node of another kind reads as false, 0 or the empty text.
  [[nodiscard]] bool AsBool() const { return _bool; }
  [[nodiscard]] float AsFloat() const { return _number; }
  /// The number, truncated toward zero.
  [[nodiscard]] std::int32_t AsInt() const;
  [[nodiscard]] const std::string& AsString() const;
  /// A number as the document writes it ("1e3", "-0.50"), so that it can be read more exactly than a float holds it;
  /// empty for a number given as a quoted name, such as "NaN", and for any other kind.
  [[nodiscard]] std::string_view NumberText() const;

  /// An array's elements, or an object's values in document order.
  [[nodiscard]] const std::vector<Json>& Items() const { return _items; }
  [[nodiscard]] std::size_t Size() const { return _items.size(); }
  /// The key under which this node stands in its object.
  [[nodiscard]] const std::string& Key() const { return _key; }
  /// The line on which this node begins, for error messages.
  [[nodiscard]] int Line() const { return _line; }

  /// The first value under that key, or null.
  [[nodiscard]] const Json* Find(std::string_view key) const;
  /// These give a null node for what isn't there.
  const Json& operator[](std::string_view key) const;
  const Json& operator[](std::size_t index) const;

  /// Each reads the first value under the key and returns true, or leaves the target alone when the key is absent.
  bool Read(std::string_view key, bool& target) const;
  bool Read(std::string_view key, float& target) const;
  bool Read(std::string_view key, std::int32_t& target) const;
  bool Read(std::string_view key, std::int64_t& target) const;
  bool Read(std::string_view key, std::string& target) const;

 private:
  class Parser;

  Kind _kind = Kind::Null;
  bool _bool = false;
  float _number = 0.0f;
  int _line = 0;
  std::string _key;
  std::string _text;
  std::vector<Json> _items;
};

}  // namespace Kelvane
