// The facade of the Google sign-in.
#pragma once

#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

class IService_GoogleSignIn : public AccountFacade {
 public:
  static IService_GoogleSignIn& Instance();

  [[nodiscard]] virtual std::string IdToken() const = 0;

  /// Goes on to sign in when the player has signed in before and not out since.
  virtual void Init(const std::string& webClientId) = 0;
  virtual void SignIn() = 0;
  virtual void SignInSilently() = 0;
  virtual void SignOut() = 0;

 protected:
  IService_GoogleSignIn() : AccountFacade("IService_GoogleSignIn") {}
};

}  // namespace Kelvane::Vesk
