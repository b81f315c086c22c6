// The one store of persistent values. Writes are queued, applied once a frame, and saved by Flush.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Delegate.h"

namespace Kelvane {

/// How a persistent field meets the cloud.
struct VeskFieldAttribute {
  /// The merge rule: "=" takes any other value, "+" only a greater one, "-" only a smaller one.
  std::string Type;
  /// "+" is mirrored to the cloud, "-" stays on the device.
  std::string Sync;
};

/// What a field holds, and so which of the store's tables its entry lives in.
enum class VeskValueKind : std::uint8_t { Whole, Real, Text };

/// Three tables (integers, doubles, texts) by key, read from the save on first use. Main thread only.
/// A key needs a declaration; without one an operation is logged and dropped.
/// `synced` says that a value comes from the cloud, and so needn't be sent back.
class VeskPrefs {
 public:
  template <class T>
  struct Field : VeskFieldAttribute {
    Multicast<const T&> onChange;
    T Value{};
    /// Holds a value. The first change gives it one, whatever that change's act.
    bool wasInited = false;
    /// The cloud has been given this value, or sent it.
    bool wasSynced = false;
    /// The listeners have yet to hear of this value.
    bool wasChanged = false;
  };
  using FieldLong = Field<std::int64_t>;
  using FieldDouble = Field<double>;
  using FieldString = Field<std::string>;

  template <class T>
  using Listener = Delegate<const T&>;

  /// Where mirrored entries go: each gets the key, the value and the merge rule.
  struct Cloud {
    template <class T>
    using Push = std::function<void(const std::string&, const T&, const std::string&)>;
    Push<std::int64_t> pushLong;
    Push<double> pushDouble;
    Push<std::string> pushString;
  };
  static void SetCloud(Cloud cloud);

  struct Declaration {
    VeskFieldAttribute attribute;
    VeskValueKind kind;
  };
  /// Declares the field `attributeName`, such as "Faction:Level". Doesn't touch the save, so it may run before main.
  static void Declare(std::string_view attributeName, VeskFieldAttribute attribute, VeskValueKind kind);
  static bool IsDeclared(std::string_view key);
  /// The declaration of the key's field, or null.
  static const Declaration* DeclarationOf(std::string_view key);
  /// "...:Faction<Druids>:Level" gives "Faction:Level".
  static std::string GetAttributeNameFromKey(std::string_view key);

  /// Gives the entry a value only if it has none yet.
  static void DefValue(std::string_view key, std::int64_t value, bool synced = false);
  static void DefValue(std::string_view key, double value, bool synced = false);
  static void DefValue(std::string_view key, std::string value, bool synced = false);
  static void SetValue(std::string_view key, std::int64_t value, bool synced = false);
  static void SetValue(std::string_view key, double value, bool synced = false);
  static void SetValue(std::string_view key, std::string value, bool synced = false);
  static void MaxValue(std::string_view key, std::int64_t value, bool synced = false);
  static void MaxValue(std::string_view key, double value, bool synced = false);
  static void MinValue(std::string_view key, std::int64_t value, bool synced = false);
  static void MinValue(std::string_view key, double value, bool synced = false);
  static void IncValue(std::string_view key, std::int64_t value, bool synced = false);
  static void IncValue(std::string_view key, double value, bool synced = false);
  static void DecValue(std::string_view key, std::int64_t value, bool synced = false);
  static void DecValue(std::string_view key, double value, bool synced = false);
  /// Merges a value from the cloud by the entry's rule.
  static void MixValue(std::string_view key, std::int64_t value, bool synced);
  static void MixValue(std::string_view key, double value, bool synced);
  static void MixValue(std::string_view key, std::string value, bool synced);

  /// A value that the entry already holds is delivered at once.
  static void AddListenerLong(std::string_view key, const Listener<std::int64_t>& listener);
  static void AddListenerDouble(std::string_view key, const Listener<double>& listener);
  static void AddListenerString(std::string_view key, const Listener<std::string>& listener);
  static void RemoveListenerLong(std::string_view key, const Listener<std::int64_t>& listener);
  static void RemoveListenerDouble(std::string_view key, const Listener<double>& listener);
  static void RemoveListenerString(std::string_view key, const Listener<std::string>& listener);

  /// Applies the queues and tells the listeners of each changed entry, once. With `clientSync`, every mirrored entry
  /// that the cloud lacks is pushed. What listeners write waits for the next call.
  static void ApplyChanges(bool clientSync);
  static bool HasQueuedChanges();

  /// Writes the save if anything was applied since the last write. After a failure the old save is whole and the next
  /// call tries again.
  static void Flush();
  /// Whether something is left that the last Flush didn't write. False while the save hasn't been read.
  static bool IsUnsaved();
  /// Chooses between the encrypted and the plain file for later writes.
  static void EnableEncryption(bool enabled);

  /// Each makes a missing entry from its declaration, without a value. Null for a key that has no declaration.
  static const FieldLong* AddDummyLong(std::string_view key);
  static const FieldDouble* AddDummyDouble(std::string_view key);
  static const FieldString* AddDummyString(std::string_view key);

  static bool LongHasKey(std::string_view key);
  static bool DoubleHasKey(std::string_view key);
  static bool StringHasKey(std::string_view key);
  static bool GetLong(std::string_view key, std::int64_t& value);
  static bool GetDouble(std::string_view key, double& value);
  static bool GetString(std::string_view key, std::string& value);

  /// These two remove entries, listeners and all, and don't count as a change to be saved.
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Erases the values and the queued changes of every key that begins with `path`; the next Flush saves that.
  /// Fields keep their own copies, so their owners must be loaded again to start from their defaults.
  static void EraseValuesUnder(std::string_view path);
};

}  // namespace Kelvane
