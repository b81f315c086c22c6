// Work for a later frame that is dropped when its owner goes.
#pragma once

#include <functional>

#include "platform/core/Delegate.h"

namespace Kelvane::sdk {

/// Main thread only. Its time is unscaled, so it runs on while the game stands still.
class Scheduler : public Trackable {
 public:
  void Soon(std::function<void()> work) { After(0, std::move(work)); }
  void After(float seconds, std::function<void()> work);

  /// The same function, which does nothing once this scheduler is gone.
  template <class Function>
  auto Guard(Function function) const {
    return [life = GetLife(), function = std::move(function)](const auto&... arguments) {
      if (*life) function(arguments...);
    };
  }
};

}  // namespace Kelvane::sdk
