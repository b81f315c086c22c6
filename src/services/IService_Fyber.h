// The facade of the second advertising service, which does nothing in this build.
#pragma once

#include "platform/sdk/AdsClient.h"
#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

class IService_Fyber : public ServiceFacade {
 public:
  using AdType = sdk::AdUnit;

  static IService_Fyber& Instance();

  // Has the signature of IService_IronSource::onRewarded, so a handler written for one fits the
  // other.
  Multicast<const std::string&, int> onRewarded;

  // The implementation answers these itself; unlike IService_IronSource, this facade keeps no
  // availability flags of its own.
  [[nodiscard]] virtual bool IsBannerAvailable() const = 0;
  [[nodiscard]] virtual bool IsInterstitialAvailable() const = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
  [[nodiscard]] virtual bool IsOfferwallAvailable() const = 0;

  virtual void Init(const std::string& appID, const std::string& securityToken) = 0;
  virtual void Validate() = 0;
  virtual void Show(AdType type) = 0;
  virtual void Hide(AdType type) = 0;

 protected:
  // The base constructor logs this text as "Service_Fyber::Instantiate done".
  IService_Fyber() : ServiceFacade("Service_Fyber") {}
};

}  // namespace Kelvane::Vesk
