// The base of process-wide actions.
#pragma once

#include "platform/core/Handle.h"

namespace Kelvane::Vesk {

/// One instance for each command class, made on first use and kept to the end.
template <class TCOMMAND>
class Command : public Trackable {
 public:
  virtual ~Command() = default;

  static TCOMMAND& Instance() {
    // Stored before OnInstantiate, which may itself ask for the instance.
    static TCOMMAND* instance = nullptr;
    if (!instance) {
      instance = new TCOMMAND();
      static_cast<Command*>(instance)->OnInstantiate();
    }
    return *instance;
  }

  /// `Instance().Create()` only forces the creation.
  void Create() {}

 protected:
  virtual void OnInstantiate() {}
};

}  // namespace Kelvane::Vesk
