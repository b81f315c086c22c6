// The facade of the Facebook login, profile and friends.
#pragma once

#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

class IService_Facebook : public SocialFacade {
 public:
  static IService_Facebook& Instance();

  [[nodiscard]] virtual std::string AccessToken() const = 0;
  /// Where a user's picture is; empty when the service has no such place.
  [[nodiscard]] virtual std::string PictureUrlOf(const std::string& userId) const = 0;

  virtual void Init(const std::string& appId, const std::string& clientToken) = 0;
  virtual void Authenticate() = 0;
  virtual void FriendsInvite() = 0;

 protected:
  IService_Facebook() : SocialFacade("IService_Facebook") {}
};

}  // namespace Kelvane::Vesk
