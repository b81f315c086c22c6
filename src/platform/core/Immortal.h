// Storage for process-wide state that is never torn down, so that no exit order can leave anyone a dead reference.
#pragma once

namespace Kelvane {

/// The one T of the process, made on first use.
template <class T>
T& Immortal() {
  static T* const instance = new T();
  return *instance;
}

}  // namespace Kelvane
