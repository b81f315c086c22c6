/*
 * Runs the hooks and flags each finished step, so a screen destroyed while its init still waits
 * skips unbind and deinit but still unloads.
 */
#include "framework/lifecycle/Lifecycle.h"

namespace Kelvane::Vesk {

void Lifecycle::OnCreate() {
  OnLoad();
  IsLoaded = true;
}

void Lifecycle::FinishInit() {
  IsInited = true;
  OnBind();
  IsBinded = true;
}

void Lifecycle::OnDestroy() {
  if (IsBinded) OnUnbind();
  IsBinded = false;
  if (IsInited) OnDeinit();
  IsInited = false;
  if (IsLoaded) OnUnload();
  IsLoaded = false;
}

void ImmediateLifecycle::OnFirstFrame() {
  OnInit();
  FinishInit();
}

}  // namespace Kelvane::Vesk
