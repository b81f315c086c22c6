// The base of every screen: a lifecycle whose init step may wait for frames.
#pragma once

#include "framework/lifecycle/Lifecycle.h"

namespace Kelvane::Vesk {

class IController : public Lifecycle {
 protected:
  virtual Routine OnInit() = 0;

 private:
  void OnFirstFrame() final { StartRoutine(InitThenBind()); }

  Routine InitThenBind() {
    co_await OnInit();
    FinishInit();
  }
};

class Controller : public IController {
 protected:
  Routine OnInit() override { return {}; }
};

}  // namespace Kelvane::Vesk
