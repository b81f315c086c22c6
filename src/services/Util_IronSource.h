// The lasting object that keeps an interstitial loaded.
#pragma once

#include "platform/core/Component.h"

namespace Kelvane::Vesk {

/// The first one becomes the lasting object "Util_IronSource"; any other destroys its own object.
class Util_IronSource : public Component {
 public:
  static inline Handle<Util_IronSource> instance;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace Kelvane::Vesk
