// The mirror of the player's progress in "Users/<user id>".
#include "framework/model/RecordCatalogue.h"
#include "framework/prefs/VeskPrefs.h"
#include "framework/util/VeskDebug.h"
#include "platform/core/Log.h"
#include "services/cloud/MergeRule.h"
#include "services/cloud/Service_Firebase.h"

namespace Kelvane::Vesk {
namespace {

// Both the refusal warning and the result of each write are logged under this one name, whichever
// overload the value came through.
constexpr const char* kChangeOperation = "Service_Firebase::DBChangeValue";

}  // namespace

void Service_Firebase::DBChangeUser(const std::string& key, std::int64_t newValue, const std::string& func) {
  SendValue(key, newValue, func);
}

void Service_Firebase::DBChangeUser(const std::string& key, double newValue, const std::string& func) {
  SendValue(key, newValue, func);
}

void Service_Firebase::DBChangeUser(const std::string& key, const std::string& newValue, const std::string& func) {
  SendValue(key, newValue, func);
}

void Service_Firebase::SendValue(const std::string& key, const sdk::WireJson& value, const std::string& func) {
  // Without a sync the value is neither sent nor remembered for later.
  if (!_isSynced) return;
  // The same gate as the way in, so that what an old save holds beside the game's fields stays on the device.
  const std::optional<sdk::WireJson> admitted = RecordCatalogue::Admit(key, value);
  if (!admitted) {
    if (_outgoingRefusal.IsDue()) {
      Log::Warning("{} keeps on the device what has no place in the cloud, such as {}", kChangeOperation, key);
    }
    return;
  }
  // All keys draw from one counter, and DBDesync doesn't reset it. A late answer from an earlier
  // sync therefore can't carry the number of a newer write.
  const std::uint64_t write = ++_writeCount;
  if (func == "=") {
    // Only the number and the text are replaced. ignoredAnother survives from an earlier write of
    // the key, so a value ignored back then still leads to a new stream once this write is
    // confirmed.
    _unconfirmed[key].write = write;
    _unconfirmed[key].json = admitted->Dump();
  }
  // Has to come before the insertion: the empty map marks the frame's first value, and only that
  // one schedules the sending.
  if (_outgoing.empty()) _scheduler.Soon([this] { SendFramesValues(); });
  // The last value of a key in a frame wins. If a key gets 5 as write 1 and 7 as write 2, one
  // transaction goes out, with 7 and the number 2.
  _outgoing.insert_or_assign(key, Outgoing{func, *admitted, write});
}

void Service_Firebase::SendFramesValues() {
  // Emptying the member first lets a value sent from here on schedule a run of its own. DBDesync
  // clears the map but leaves the run scheduled, hence the check for an empty one.
  std::map<std::string, Outgoing> outgoing = std::exchange(_outgoing, {});
  if (!_isSynced || outgoing.empty()) return;
  std::vector<sdk::CloudDatabase::ChildTransaction> children;
  std::vector<std::pair<std::string, std::uint64_t>> writes;
  for (auto& [key, change] : outgoing) {
    // The rule is applied inside the transaction, against the value stored at that moment, and not
    // against what this device last saw. The closure owns its value and rule, as it outlives this
    // method.
    children.push_back({key, [newValue = std::move(change.value), func = change.func](const sdk::WireJson& stored) {
                          return ShouldWrite(stored, newValue, func) ? std::optional(newValue) : std::nullopt;
                        }});
    writes.emplace_back(key, change.write);
  }
  _cloud->database.RunTransactions(_databaseUserRef, std::move(children),
                                   [this, writes = std::move(writes)](const sdk::Outcome& task) {
                                     // One outcome answers for the whole batch, but each key is
                                     // logged and confirmed by itself. After a failure the key
                                     // stays in _unconfirmed, and the cloud's values for it stay
                                     // ignored until a later "=" write succeeds or DBDesync clears
                                     // the map.
                                     for (const auto& [key, write] : writes) {
                                       if (LTaskCompletion(task, kChangeOperation, key)) Confirm(key, write);
                                     }
                                   });
}

void Service_Firebase::Confirm(const std::string& key, std::uint64_t write) {
  const auto found = _unconfirmed.find(key);
  // An answer to an overtaken write changes nothing. If writes 4 and 6 of a key are both under
  // way, the answer to 4 finds 6 here and returns, and the key stays guarded until 6 is confirmed.
  if (found == _unconfirmed.end() || found->second.write != write) return;
  const bool ignoredAnother = found->second.ignoredAnother;
  _unconfirmed.erase(found);
  // That value may be older or newer than ours. A new stream begins with the one that stands.
  if (ignoredAnother) ListenToRecord();
}

void Service_Firebase::DBDeleteUser(Delegate<bool> done) {
  // Without a sync no removal is tried, and the caller is told true.
  if (!_isSynced) return done(true);
  _cloud->database.Remove(_databaseUserRef, [this, done](const sdk::Outcome& task) {
    const bool isRemoved = LogTaskCompletion(task, "Service_Firebase::DBDeleteUser");
    // The old stream may still have old values on their way.
    if (isRemoved && _isSynced) ListenToRecord();
    done(isRemoved);
  });
}

void Service_Firebase::DBSync() {
  if (_isSynced || !User()) return;
  _databaseUserRef = {"Users", UserId()};
  _outgoingRefusal.Reset();
  // Needs _databaseUserRef, which is why the path is set first.
  ListenToRecord();
  _isSynced = true;
}

void Service_Firebase::DBDesync() {
  _recordListener.reset();
  _databaseUserRef.clear();
  _unconfirmed.clear();
  _outgoing.clear();
  _isSynced = false;
}

void Service_Firebase::ListenToRecord() {
  _recordListener = std::make_unique<sdk::ChildListener>(
      _cloud->database, _databaseUserRef, std::bind_front(&Service_Firebase::HandleChildAdded, this),
      std::bind_front(&Service_Firebase::HandleChildChanged, this), &RecordCatalogue::Admit);
}

void Service_Firebase::HandleChildAdded(const sdk::ChildEvent& event) { MergeChild(__func__, event); }

void Service_Firebase::HandleChildChanged(const sdk::ChildEvent& event) { MergeChild(__func__, event); }

void Service_Firebase::MergeChild(std::string_view handler, const sdk::ChildEvent& event) {
  constexpr bool kFromCloud = true;
  if (!event.error.empty()) {
    // An error is tested before anything else, so that an event carrying one never reaches the
    // merge.
    VeskDebug::LogError(fmt::format("{} {}", Operation(handler), event.error));
  } else if (const auto own = _unconfirmed.find(event.key); own != _unconfirmed.end()) {
    // The echo of our own write has the same text and leaves the flag alone. With "7" on its way,
    // a 7 from the cloud changes nothing, while a 5 sets the flag, and no later echo clears it.
    own->second.ignoredAnother |= event.value.Dump() != own->second.json;
  } else if (const auto* text = event.value.As<std::string>()) {
    VeskPrefs::MixValue(event.key, *text, kFromCloud);
  } else if (const auto* whole = event.value.As<std::int64_t>()) {
    VeskPrefs::MixValue(event.key, *whole, kFromCloud);
  } else if (const auto* real = event.value.As<double>()) {
    // A value that none of the three reads accepts is dropped without a log line.
    VeskPrefs::MixValue(event.key, *real, kFromCloud);
  }
}

}  // namespace Kelvane::Vesk
