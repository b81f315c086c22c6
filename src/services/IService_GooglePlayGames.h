// The facade of Google Play Games: sign-in, achievements and leaderboards.
#pragma once

#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

class IService_GooglePlayGames : public GamesFacade {
 public:
  static IService_GooglePlayGames& Instance();

  /// From the last interactive sign-in; empty before there was one.
  [[nodiscard]] const std::string& ServerAuthCode() const { return _serverAuthCode; }

  virtual void SignInSilently() = 0;
  virtual void SignOut() = 0;

 protected:
  IService_GooglePlayGames() : GamesFacade("IService_GooglePlayGames") {}

  std::string _serverAuthCode;
};

}  // namespace Kelvane::Vesk
