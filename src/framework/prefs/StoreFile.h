// The save: one line an entry, encrypted with DES and wrapped in Base64.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/prefs/VeskPrefs.h"

namespace Kelvane {

/// One entry as the save holds it: "key value Int64|Double|String rule sync".
struct StoreLine {
  using Value = std::variant<std::int64_t, double, std::string>;

  std::string key;
  Value value;
  VeskFieldAttribute attribute;
};

class StoreFile {
 public:
  /// Serves as the initialisation vector too. It deters casual editing and is no protection of secrets.
  using Key = std::array<std::uint8_t, 8>;

  struct Contents {
    std::vector<StoreLine> lines;
    /// Some or all of the save couldn't be read.
    bool wasDamaged = false;
  };

  /// Four characters of the setting "KeyPrefix" in store.json of the configuration folder, then the first four of
  /// the device's identifier.
  static Key DeviceKey();

  StoreFile(const std::filesystem::path& folder, const Key& key);

  /// Reads the encrypted file or, when there is none, it is empty or nothing of it can be read, the plain one. A
  /// damaged file, or one that is there but can't be read, is kept under a new name, and the log says why.
  Contents Read();
  /// Replaces the save in one step and removes the file of the other mode. On failure the old one is untouched. A file
  /// that wasn't read is kept under a new name before it is overwritten or removed. A save that would be too large to
  /// read back is not written, and that is logged once.
  [[nodiscard]] bool Write(std::span<const StoreLine> lines);

  static std::string Serialize(std::span<const StoreLine> lines);
  static Contents Deserialize(std::string_view text);
  /// Nothing when the text isn't a value of that type.
  static std::optional<StoreLine::Value> GetTypeValue(std::string_view typeName, std::string value);
  static std::string EscapeNonSeperators(std::string_view text);
  static std::string DeEscapeNonSeperators(std::string_view text);

  [[nodiscard]] std::string Encrypt(std::string_view text) const;
  /// Nothing when the text isn't Base64 or wasn't encrypted with this key.
  [[nodiscard]] std::optional<std::string> Decrypt(std::string_view text) const;

  const std::filesystem::path secureFileName;
  const std::filesystem::path fileName;
  bool securityModeEnabled = true;

 private:
  /// Nothing when the file is missing or empty.
  std::optional<Contents> ReadFrom(const std::filesystem::path& file);
  [[nodiscard]] Contents DecryptAndDeserialize(std::string_view bytes) const;
  /// What the whole blocks before the first flaw decrypt to. It may end anywhere; under another key it is noise.
  [[nodiscard]] std::string DecryptBeginning(std::string_view text) const;
  bool KeepDamagedFilesAside();
  /// Whether the file may be overwritten or removed: the store holds what it held, or it has a second name now.
  bool MayDrop(const std::filesystem::path& file);

  struct Damage {
    std::filesystem::path file;
    std::string reason;
  };

  Key _key;
  /// Damaged files that aren't kept aside yet. Until they are, nothing is written.
  std::vector<Damage> _damagedFiles;
  bool _hasSaidTooLarge = false;
  /// The files that the store read or wrote, so that it holds their lines, and those kept under a second name.
  std::set<std::filesystem::path> _droppable;
};

}  // namespace Kelvane
