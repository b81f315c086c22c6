// The mirror of the player's progress in "Users/<user id>".
#include <cmath>

#include "framework/prefs/VeskPrefs.h"
#include "framework/util/VeskDebug.h"
#include "platform/core/Log.h"
#include "services/cloud/MergeRule.h"
#include "services/cloud/Service_Firebase.h"

namespace Kelvane::Vesk {
namespace {

constexpr const char* kChangeOperation = "Service_Firebase::DBChangeValue";

void MergeChild(std::string_view operation, const sdk::ChildEvent& event) {
  constexpr bool kFromCloud = true;
  if (!event.error.empty()) {
    VeskDebug::LogError(fmt::format("{} {}", operation, event.error));
  } else if (const auto* text = event.value.As<std::string>()) {
    VeskPrefs::MixValue(event.key, *text, kFromCloud);
  } else if (const auto* whole = event.value.As<std::int64_t>()) {
    VeskPrefs::MixValue(event.key, *whole, kFromCloud);
  } else if (const auto* real = event.value.As<double>()) {
    VeskPrefs::MixValue(event.key, *real, kFromCloud);
  }
}

void HandleChildAdded(const sdk::ChildEvent& event) { MergeChild("Service_Firebase::HandleChildAdded", event); }

void HandleChildChanged(const sdk::ChildEvent& event) { MergeChild("Service_Firebase::HandleChildChanged", event); }

}  // namespace

void Service_Firebase::DBChangeUser(const std::string& key, std::int64_t newValue, const std::string& func) {
  SendValue(key, newValue, func);
}

void Service_Firebase::DBChangeUser(const std::string& key, double newValue, const std::string& func) {
  // JSON would carry it as null, which erases the stored value.
  if (!std::isfinite(newValue)) return Log::Error("{} refused {}: not a finite number", kChangeOperation, key);
  SendValue(key, newValue, func);
}

void Service_Firebase::DBChangeUser(const std::string& key, const std::string& newValue, const std::string& func) {
  SendValue(key, newValue, func);
}

void Service_Firebase::SendValue(const std::string& key, const sdk::WireJson& newValue, const std::string& func) {
  if (!_isSynced) return;
  sdk::DatabasePath path = _databaseUserRef;
  path.push_back(key);
  _cloud->database.RunTransaction(
      path,
      [newValue, func](const sdk::WireJson& stored) {
        return ShouldWrite(stored, newValue, func) ? std::optional(newValue) : std::nullopt;
      },
      [key](const sdk::Outcome& task) { LogTaskCompletion(task, kChangeOperation, key); });
}

void Service_Firebase::DBDeleteUser(Delegate<bool> done) {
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
  ListenToRecord();
  _isSynced = true;
}

void Service_Firebase::DBDesync() {
  _recordListener.reset();
  _databaseUserRef.clear();
  _isSynced = false;
}

void Service_Firebase::ListenToRecord() {
  _recordListener =
      std::make_unique<sdk::ChildListener>(_cloud->database, _databaseUserRef, HandleChildAdded, HandleChildChanged);
}

}  // namespace Kelvane::Vesk
