// The base of process-wide signals that listen to themselves.
#pragma once

#include "platform/core/Immortal.h"
#include "platform/core/Signal.h"

namespace Kelvane::Vesk {

/// One instance for each signaller class. Its own OnDispatch runs before every other listener.
template <class TSIGNALLER, class... T>
class Signaller : public Signal<T...> {
 public:
  virtual ~Signaller() = default;

  static TSIGNALLER& Instance() { return Immortal<TSIGNALLER>(); }
  static TSIGNALLER& Instantiate() { return Instance(); }

 protected:
  Signaller() { OnInstantiate(); }

  virtual void OnDispatch(T... /*arguments*/) {}

 private:
  void OnInstantiate() { this->AddListener({this, &Signaller::OnDispatch}); }
};

}  // namespace Kelvane::Vesk
