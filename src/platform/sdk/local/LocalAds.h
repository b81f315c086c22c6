// The stand-in for the advertising library: short clips that advertise nothing. It has no banners and no offers.
#pragma once

#include "platform/sdk/AdsClient.h"
#include "platform/sdk/local/StandIn.h"

namespace Kelvane::sdk {

/// A rewarded clip pays one reward with its placement's name, and only once its whole length has passed.
class LocalAds final : public AdsClient, public StandIn {
 public:
  static constexpr float kClipSeconds = 5;
  static constexpr float kInterstitialSeconds = 2;

  /// Hands an event to the listener at once.
  void Raise(const AdEvent& event) const { _listener(event); }

  void SetListener(std::function<void(const AdEvent&)> listener) override { _listener = std::move(listener); }
  void SetUserId(const std::string& /*userId*/) override {}
  void Init(const std::string& appKey, AdUnit unit) override;
  void ValidateIntegration() override {}
  void LoadBanner() override;
  void LoadInterstitial() override;
  void GetOfferwallCredits() override;
  void Show(AdUnit unit, const std::string& placement) override;
  void HideBanner() override {}
  // The clip's clock stands still while the application is paused.
  void OnApplicationPause(bool /*paused*/) override {}

 private:
  void PlayRewardedClip(const std::string& placement);
  void PlayInterstitial();

  Delegate<const AdEvent&> _listener;
  bool _isPlaying = false;
};

}  // namespace Kelvane::sdk
