// A table by name that is walked in the order of insertion.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kelvane {

/// Lets a table with string keys be searched by string_view without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A table by name whose order doesn't matter.
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

/// Walked as `for (auto& [name, value] : table)`. A change invalidates pointers into the table.
template <class Value>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, Value>;

  /// Appends an entry. A name that is taken keeps its value, and the result is false.
  bool Add(std::string_view name, Value value) {
    if (!_places.try_emplace(std::string(name), _entries.size()).second) return false;
    _entries.emplace_back(name, std::move(value));
    return true;
  }

  /// The name's value, appended as a default one when it is missing.
  Value& operator[](std::string_view name) {
    if (Value* value = Find(name)) return *value;
    Add(name, Value{});
    return _entries.back().second;
  }

  [[nodiscard]] const Value* Find(std::string_view name) const {
    const auto place = _places.find(name);
    return place == _places.end() ? nullptr : &_entries[place->second].second;
  }
  [[nodiscard]] Value* Find(std::string_view name) { return const_cast<Value*>(std::as_const(*this).Find(name)); }
  [[nodiscard]] bool Contains(std::string_view name) const { return _places.contains(name); }

  /// Takes time in proportion to the table's size.
  bool Remove(std::string_view name) {
    const auto place = _places.find(name);
    if (place == _places.end()) return false;
    const std::size_t removed = place->second;
    _places.erase(place);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
    for (auto& [key, index] : _places) {
      if (index > removed) --index;
    }
    return true;
  }

  void clear() {
    _entries.clear();
    _places.clear();
  }

  [[nodiscard]] std::size_t size() const { return _entries.size(); }
  [[nodiscard]] bool empty() const { return _entries.empty(); }
  [[nodiscard]] auto begin() { return _entries.begin(); }
  [[nodiscard]] auto end() { return _entries.end(); }
  [[nodiscard]] auto begin() const { return _entries.begin(); }
  [[nodiscard]] auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
  TextMap<std::size_t> _places;
};

}  // namespace Kelvane
