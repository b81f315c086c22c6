// Drives the persistent store: applies each frame's changes, and saves when the game may be about to end.
#pragma once

#include "framework/lifecycle/VeskSingleton.h"
#include "platform/core/Delegate.h"

namespace Kelvane::Fenwar2 {

class Manager_Prefs final : public Vesk::VeskSingleton<Manager_Prefs> {
 public:
  /// Called at the start of every save, so that changes which belong together can all be queued before it is written.
  static inline Multicast<> onSave;

  /// Only waits a frame. Having asked for the instance is all that a scene's start needs.
  Routine InitAsync();

  /// Applies whatever is still queued and writes the save.
  void Save();

  /// Whether changes were last applied with the cloud in reach.
  bool clientSync = false;

 protected:
  void OnLoad() override;
  void OnFrame() override;
  void OnAfterFrame() override { ApplyChanges(); }
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;
  void OnQuit() override { Save(); }

 private:
  void ApplyChanges();
};

}  // namespace Kelvane::Fenwar2
