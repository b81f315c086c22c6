// The base of the one object that starts a scene and reads its input.
#pragma once

#include "framework/lifecycle/Lifecycle.h"

namespace Kelvane::Vesk {

class IContext : public ImmediateLifecycle {};

template <class TCONTEXTVIEW>
class Context : public IContext {
 public:
  /// A place for developer keys. Nothing calls it.
  virtual void UpdateInputTest() {}

 protected:
  virtual void UpdateInput() {}

  void OnFrame() override { UpdateInput(); }
};

}  // namespace Kelvane::Vesk
