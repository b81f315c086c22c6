// Makes new inputs out of old ones. All our formats are text, so it knows lines, numbers and punctuation.
#pragma once

#include <span>
#include <string>

#include "platform/core/Random.h"

namespace Kelvane::Fuzz {

class Mutator {
 public:
  /// One of the inputs, after a few random edits.
  std::string Next(std::span<const std::string> corpus);

 private:
  std::size_t Below(std::size_t limit) { return limit == 0 ? 0 : _random.Bits() % limit; }
  const auto& AnyOf(const auto& list) { return list[Below(std::size(list))]; }
  void Edit(std::string& text, std::string_view other);
  void ReplaceNumber(std::string& text, std::size_t from);

  RandomSource _random{"Mutator"};
};

}  // namespace Kelvane::Fuzz
