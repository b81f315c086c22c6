// The facade of Game Center, which does nothing in this build.
#pragma once

#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

class IService_AppleGameCenter : public GamesFacade {
 public:
  static IService_AppleGameCenter& Instance();

 protected:
  IService_AppleGameCenter() : GamesFacade("IService_AppleGameCenter") {}
};

}  // namespace Kelvane::Vesk
