// Checked reading of a level file's records.
#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace Kelvane::Zelt {

/// Why a level cannot be played. The load catches it and refuses the level.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One JSON object of a level file. Every reader throws LevelError when its key is missing or of the wrong kind.
class LevelRecord {
 public:
  explicit LevelRecord(const Json& json) : _json(json) {}

  bool Flag(std::string_view key) const;
  /// A whole number from `least` to `most`.
  int Integer(std::string_view key, int least = std::numeric_limits<int>::min(),
              int most = std::numeric_limits<int>::max()) const;
  const std::string& Text(std::string_view key) const;
  Vec2 Point(std::string_view key) const;
  std::vector<int> Integers(std::string_view key) const;

  /// `value` as a finite number; `what` names it in the error.
  static float Number(const Json& value, std::string_view what);
  /// `value` as a whole number from `least` to `most`, which every count and index of a level file must be. `what`
  /// names it in the error, which writes a whole number out in full.
  static int Whole(const Json& value, std::string_view what, int least = std::numeric_limits<int>::min(),
                   int most = std::numeric_limits<int>::max());

 private:
  const Json& Value(std::string_view key, Json::Kind kind) const;

  const Json& _json;
};

}  // namespace Kelvane::Zelt
