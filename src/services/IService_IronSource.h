// The facade of the advertising service, and the places where the game offers a rewarded video.
#pragma once

#include "platform/core/Names.h"
#include "platform/core/Routine.h"
#include "platform/sdk/AdsClient.h"
#include "services/ServiceFacade.h"

namespace Kelvane::Fenwar2 {

/// A value's name is both the placement and the name of its reward.
enum class AdPlacement_Name {
  LVL_Briefing_ExtraEnergy,
  LVL_Briefing_MagicEnergy,
  LVL_Victory_MoreCoins,
  LVL_Victory_MoreStars,
  LVL_Draw_RefundStars,
  LVL_Draw_SkipLevel,
  LVL_Defeat_RefundStars,
  LVL_Defeat_SkipLevel,
};

}  // namespace Kelvane::Fenwar2

namespace Kelvane::Vesk {

class IService_IronSource : public ServiceFacade {
 public:
  using AdType = sdk::AdUnit;

  static IService_IronSource& Instance();

  Multicast<bool> onInitialized;
  /// With the reward's name and amount. Everyone hears every reward, and knows his own by its name.
  Multicast<const std::string&, int> onRewarded;

  [[nodiscard]] bool IsAvailable(AdType type) const { return _isAvailable[static_cast<size_t>(type)]; }
  [[nodiscard]] bool IsBannerAvailable() const { return IsAvailable(AdType::Banner); }
  [[nodiscard]] bool IsInterstitialAvailable() const { return IsAvailable(AdType::Interstitial); }
  [[nodiscard]] bool IsRewardedVideoAvailable() const { return IsAvailable(AdType::RewardedVideo); }
  [[nodiscard]] bool IsOfferwallAvailable() const { return IsAvailable(AdType::Offerwall); }

  virtual void Init(const std::string& appKey, bool rewardedVideo, bool interstitial, bool offerwall, bool banner) = 0;
  virtual void Validate() = 0;
  void Show(AdType type) { Show(type, {}); }
  /// Does nothing unless an ad of that type is available.
  virtual void Show(AdType type, std::string_view placementName) = 0;
  virtual void Hide(AdType type) = 0;

  // Endless routines for the caller to start.
  virtual Routine LoaderBannerAd() = 0;
  virtual Routine LoaderInterstitialAd() = 0;
  virtual Routine GetterOfferwallCredits() = 0;

 protected:
  IService_IronSource() : ServiceFacade("IService_IronSource") {}

  void SetAvailable(AdType type, bool isAvailable) { _isAvailable[static_cast<size_t>(type)] = isAvailable; }

 private:
  std::array<bool, static_cast<size_t>(AdType::Offerwall) + 1> _isAvailable{};
};

}  // namespace Kelvane::Vesk
