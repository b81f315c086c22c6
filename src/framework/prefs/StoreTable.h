// One of the store's three tables with its queue of changes. Only VeskPrefs uses it.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/prefs/VeskPrefs.h"
#include "platform/core/Math.h"
#include "platform/core/OrderedMap.h"

namespace Kelvane {

enum class StoreAct { Def, Set, Max, Min, Inc, Dec };

/// Whether setting `current` to `next` counts as a change.
template <class T>
bool Differs(const T& current, const T& next) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::abs(static_cast<double>(current) - next) > std::numeric_limits<double>::denorm_min();
  } else {
    return current != next;
  }
}

/// The sum or difference. Integers stop at their limits: a counter that only grows must never turn negative.
template <class T>
T Stepped(T value, StoreAct act, T amount) {
  if constexpr (std::is_integral_v<T>) {
    return act == StoreAct::Inc ? SaturatingAdd(value, amount) : SaturatingSub(value, amount);
  } else {
    return act == StoreAct::Inc ? value + amount : value - amount;
  }
}

/// A frame costs only as much as it changed: the entries that owe a notification or a push are kept on lists.
template <class T>
class StoreTable {
 public:
  struct Entry : VeskPrefs::Field<T> {
    std::string key;
    /// Entries are announced in the order of their creation.
    std::size_t serial = 0;
    bool awaitsPush = false;
  };
  /// Shared, because a listener may delete an entry while it is being announced.
  using EntryPointer = std::shared_ptr<Entry>;

  [[nodiscard]] const OrderedMap<EntryPointer>& Entries() const { return _entries; }
  [[nodiscard]] std::size_t QueueLength() const { return _queue.size(); }

  [[nodiscard]] Entry* Find(std::string_view key) const {
    const EntryPointer* entry = _entries.Find(key);
    return entry ? entry->get() : nullptr;
  }

  Entry& Create(std::string_view key, const VeskFieldAttribute& attribute) {
    EntryPointer& entry = _entries[key];
    if (entry) Empty(*entry);
    entry = std::make_shared<Entry>();
    entry->key = key;
    entry->serial = _created++;
    entry->Type = attribute.Type;
    entry->Sync = attribute.Sync;
    Empty(*entry);
    return *entry;
  }

  /// Takes in an entry of the save, in place of an earlier one of the same key.
  void Restore(std::string_view key, const VeskFieldAttribute& attribute, T value) {
    Entry& entry = Create(key, attribute);
    entry.Value = std::move(value);
    entry.wasInited = true;
    NoteUnsent(_entries[key]);
  }

  void Queue(std::string_view key, StoreAct act, T value, bool synced) {
    _queue.push_back({std::string(key), act, std::move(value), synced});
  }

  void ApplyQueue() {
    for (Change& change : _queue) {
      const EntryPointer* entry = _entries.Find(change.Key);
      if (!entry || !Apply(change, **entry)) continue;
      (*entry)->wasInited = true;
      (*entry)->wasSynced = change.Synced;
      if (!std::exchange((*entry)->wasChanged, true)) _changed.push_back(*entry);
      NoteUnsent(*entry);
    }
    _queue.clear();
  }

  /// Calls the listeners of the changed entries and, given a `push`, hands over what the cloud lacks.
  void Announce(const VeskPrefs::Cloud::Push<T>* push) {
    std::vector<EntryPointer> due = std::exchange(_changed, {});
    if (push) {
      for (const EntryPointer& entry : _unsent) entry->awaitsPush = false;
      due.insert(due.end(), _unsent.begin(), _unsent.end());
      _unsent.clear();
    }
    std::ranges::sort(due, {}, [](const EntryPointer& entry) { return entry->serial; });
    for (const EntryPointer& entry : due) {
      if (std::exchange(entry->wasChanged, false)) entry->onChange(entry->Value);
      if (!push || !IsUnsent(*entry)) continue;
      entry->wasSynced = true;
      if (*push) (*push)(entry->key, entry->Value, entry->Type);
    }
  }

  void Delete(std::string_view key) {
    if (Entry* entry = Find(key)) Empty(*entry);
    _entries.Remove(key);
  }

  void DeleteAll() {
    for (const auto& [key, entry] : _entries) Empty(*entry);
    _entries.clear();
  }

  void EraseValuesUnder(std::string_view path) {
    std::erase_if(_queue, [path](const Change& change) { return change.Key.starts_with(path); });
    for (const auto& [key, entry] : _entries) {
      if (key.starts_with(path)) Empty(*entry);
    }
  }

 private:
  struct Change {
    std::string Key;
    StoreAct Act;
    T Value;
    bool Synced;
  };

  /// An entry without a value rests where any value would win the merge.
  static void Empty(Entry& entry) {
    entry.wasInited = entry.wasSynced = entry.wasChanged = false;
    entry.Value = {};
    if constexpr (std::is_arithmetic_v<T>) {
      if (entry.Type == "+") entry.Value = std::numeric_limits<T>::lowest();
      if (entry.Type == "-") entry.Value = std::numeric_limits<T>::max();
    }
  }

  /// Returns whether the change took effect.
  static bool Apply(Change& change, Entry& entry) {
    if constexpr (std::is_arithmetic_v<T>) {
      if (entry.wasInited && (change.Act == StoreAct::Inc || change.Act == StoreAct::Dec)) {
        entry.Value = Stepped(entry.Value, change.Act, change.Value);
        return true;
      }
    }
    const bool wins = !entry.wasInited || (change.Act == StoreAct::Set && Differs(entry.Value, change.Value)) ||
                      (change.Act == StoreAct::Max && change.Value > entry.Value) ||
                      (change.Act == StoreAct::Min && change.Value < entry.Value);
    if (wins) entry.Value = std::move(change.Value);
    return wins;
  }

  static bool IsUnsent(const Entry& entry) { return entry.wasInited && !entry.wasSynced && entry.Sync == "+"; }

  void NoteUnsent(const EntryPointer& entry) {
    if (IsUnsent(*entry) && !std::exchange(entry->awaitsPush, true)) _unsent.push_back(entry);
  }

  OrderedMap<EntryPointer> _entries;
  std::vector<Change> _queue;
  std::vector<EntryPointer> _changed;
  std::vector<EntryPointer> _unsent;
  std::size_t _created = 0;
};

}  // namespace Kelvane
