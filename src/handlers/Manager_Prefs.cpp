/*
 * Queued preference changes reach the store after each frame, and the cloud through the one
 * function set at load. The F key, lost focus, a pause and quitting share one save: listeners
 * queue their last changes, these are applied in rounds, then flushed.
 */
#include "handlers/Manager_Prefs.h"

#include "framework/prefs/VeskPrefs.h"
#include "model/ModelRoot_Application.h"
#include "platform/core/Input.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Fenwar2 {

namespace {

/// Listeners answer changes with further changes. This bounds a pair of them that would never settle.
constexpr int kMaxRoundsBeforeSave = 8;

}  // namespace

Routine Manager_Prefs::InitAsync() { co_await NextFrame{}; }

void Manager_Prefs::OnLoad() {
  const auto push = [](const std::string& key, const auto& value, const std::string& mergeRule) {
    Vesk::IService_Firebase::Instance().DBChangeUser(key, value, mergeRule);
  };
  VeskPrefs::SetCloud({push, push, push});
}

void Manager_Prefs::OnFrame() {
  if (Input::WasPressed(Key::F)) Save();
}

void Manager_Prefs::OnFocus(bool focused) {
  if (!focused) Save();
}

void Manager_Prefs::OnPause(bool paused) {
  if (paused) Save();
}

void Manager_Prefs::Save() {
  onSave();
  // If listeners keep answering, the eighth round is the last, and what it queued misses this
  // flush.
  for (int round = 0; round < kMaxRoundsBeforeSave && VeskPrefs::HasQueuedChanges(); ++round) ApplyChanges();
  VeskPrefs::Flush();
}

void Manager_Prefs::ApplyChanges() {
  // Before the root is loaded, clientSync keeps its last value, at first false.
  if (Vesk::ModelRoot_Application::Body().IsLoaded()) clientSync = Vesk::IService_Firebase::Instance().IsSynced();
  VeskPrefs::ApplyChanges(clientSync);
}

}  // namespace Kelvane::Fenwar2
