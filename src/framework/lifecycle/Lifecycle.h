// The order of hooks that singletons, contexts and controllers share.
#pragma once

#include "platform/core/Object.h"

namespace Kelvane::Vesk {

/// Load on creation, then init and bind at the first frame; on destruction, whatever was done is undone in reverse.
/// A subclass overrides the hooks, never the engine callbacks that drive them.
class Lifecycle : public Component {
 public:
  bool IsLoaded = false;
  bool IsInited = false;
  bool IsBinded = false;

 protected:
  virtual void OnLoad() {}
  virtual void OnBind() {}
  virtual void OnUnbind() {}
  virtual void OnDeinit() {}
  virtual void OnUnload() {}

  /// For the bases: records that the init step has ended, and binds.
  void FinishInit();

 private:
  void OnCreate() final;
  void OnDestroy() final;
};

/// A lifecycle whose init step doesn't wait.
class ImmediateLifecycle : public Lifecycle {
 protected:
  virtual void OnInit() {}

 private:
  void OnFirstFrame() final;
};

}  // namespace Kelvane::Vesk
