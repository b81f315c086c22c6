// The facade of the web portal, for a build that runs in its page. It does nothing in this build.
#pragma once

#include <cstdint>

#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

// Built on ServiceFacade rather than AccountFacade, so its events are plain Multicasts and not
// StateEvents: a late subscriber has to read the getters for the current state.
class IService_Kongregate : public ServiceFacade {
 public:
  static IService_Kongregate& Instance();

  Multicast<bool, bool> onInitialized;
  Multicast<bool> onAuthenticated;

  // Another name for IsInited: both read the base's _isInited.
  [[nodiscard]] bool IsInitialized() const { return IsInited(); }
  [[nodiscard]] bool IsAuthenticated() const { return _isAuthenticated; }
  [[nodiscard]] bool IsAuthenticationProcess() const { return _isAuthenticationProcess; }
  [[nodiscard]] bool IsAdsAvailable() const { return _isAdsAvailable; }
  [[nodiscard]] const std::string& UserID() const { return _userID; }
  [[nodiscard]] const std::string& UserName() const { return _userName; }
  [[nodiscard]] const std::string& AuthToken() const { return _authToken; }

  virtual void Initialize() = 0;
  virtual void Authenticate() = 0;
  virtual void ShowFeedPostBox() = 0;
  virtual void ShowIncentivizedAd() = 0;
  virtual void ShowInvitationBox() = 0;
  virtual void ShowShoutBox() = 0;
  virtual void ReportStats(const std::string& statsID, std::int64_t value) = 0;

 protected:
  IService_Kongregate() : ServiceFacade("IService_Kongregate") {}

  // This class only reads these flags; an implementation writes them and has to raise the events
  // itself.
  bool _isAuthenticated = false;
  bool _isAuthenticationProcess = false;
  bool _isAdsAvailable = false;
  // Handed out as they stand, without the kNullText that Service_Facebook puts in place of an
  // empty value.
  std::string _userID;
  std::string _userName;
  std::string _authToken;
};

}  // namespace Kelvane::Vesk
