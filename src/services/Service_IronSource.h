// The advertising service over its client.
#pragma once

#include "platform/sdk/Clients.h"
#include "services/IService_IronSource.h"

namespace Kelvane::Vesk::Internal {

// Two loader routines share KeepLoaded and differ only in the ad type, the flag and the client
// call they pass. The flags link these routines to OnEvent: a routine raises one with its request,
// and the answer lowers it.
class Service_IronSource final : public IService_IronSource {
 public:
  static constexpr const char* IRONSOURCE_GUID_KEY = "IronSource.Guid";

  using IService_IronSource::Show;

  void Init(const std::string& appKey, bool rewardedVideo, bool interstitial, bool offerwall, bool banner) override;
  void Validate() override;
  void Show(AdType type, std::string_view placementName) override;
  void Hide(AdType type) override;
  Routine LoaderBannerAd() override;
  Routine LoaderInterstitialAd() override;
  Routine GetterOfferwallCredits() override;

 private:
  // Both `isLoading` and `load` must belong to `type`; otherwise the answer would lower a
  // different flag and loading would stop after one request.
  Routine KeepLoaded(AdType type, bool* isLoading, void (sdk::AdsClient::*load)(), const char* logLine);
  void OnEvent(const sdk::AdEvent& event);
  void CreditOffers(std::map<std::string, std::string> reply);

  sdk::AdsClient& _client = sdk::Clients::Ads();
  // A request that hasn't been answered is not repeated.
  bool _isLoadingBannerAd = false;
  bool _isLoadingInterstitialAd = false;
  bool _isGettingOfferwallCredits = false;
};

}  // namespace Kelvane::Vesk::Internal
