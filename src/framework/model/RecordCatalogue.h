// Which persistent keys belong to the records that the game's data defines, whether or not those are loaded.
#pragma once

#include <string_view>

namespace Kelvane::Vesk {

/// Reads the hosts' resources as a key asks for them, and keeps what it learnt until the root loads again.
/// Main thread only.
class RecordCatalogue {
 public:
  /// The root of the tree: its type and name, which choose its resources, and the path that all keys begin with.
  static void SetRoot(std::string_view type, std::string_view name, std::string_view path);
  /// Whether the key is a declared field of the root, or of a record that the data places below it: every "Type<Name>"
  /// of the key is a record of the host above it.
  static bool HoldsKey(std::string_view key);
};

}  // namespace Kelvane::Vesk
