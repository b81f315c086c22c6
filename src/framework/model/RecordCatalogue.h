// Which persistent keys belong to the records that the game's data defines, whether or not those are loaded, and what
// the cloud may hold at them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/sdk/WireJson.h"

namespace Kelvane::Vesk {

/// Reads the hosts' resources as a key asks for them, and keeps what it learnt until the root loads again.
/// Main thread only.
class RecordCatalogue {
 public:
  /// Far above any text of the game's own, and small enough to cost a frame nothing.
  static constexpr std::size_t kLongestText = 4 << 10;

  /// The root of the tree: its type and name, which choose its resources, and the path that all keys begin with.
  static void SetRoot(std::string_view type, std::string_view name, std::string_view path);

  /// The one way between a key of the store and the cloud, both in and out. It gives the value as the key's field holds
  /// it, when all of these are true, and nothing otherwise:
  /// - the key is a declared field of the root, or of a record that the data places below it (every "Type<Name>" of
  ///   the key is a record of the host above it);
  /// - that field is mirrored to the cloud;
  /// - the value fits the field: a whole number within 64 bits for an integer field (a whole-valued double counts),
  ///   any finite number for a real one, a text of at most `kLongestText` bytes for a text field.
  static std::optional<sdk::WireJson> Admit(std::string_view key, const sdk::WireJson& value);
};

}  // namespace Kelvane::Vesk
