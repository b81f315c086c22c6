// What the services need of the advertising library. Its events come on the main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace Kelvane::sdk {

enum class AdUnit { Banner, Interstitial, RewardedVideo, Offerwall };

struct AdEvent {
  enum class Kind {
    BannerAdLoadedEvent,
    BannerAdLoadFailedEvent,
    BannerAdClickedEvent,
    BannerAdScreenPresentedEvent,
    BannerAdScreenDismissedEvent,
    BannerAdLeftApplicationEvent,
    RewardedVideoAdOpenedEvent,
    RewardedVideoAdClosedEvent,
    RewardedVideoAvailabilityChangedEvent,
    RewardedVideoAdStartedEvent,
    RewardedVideoAdEndedEvent,
    RewardedVideoAdRewardedEvent,
    RewardedVideoAdShowFailedEvent,
    InterstitialAdReadyEvent,
    InterstitialAdLoadFailedEvent,
    InterstitialAdShowSucceededEvent,
    InterstitialAdShowFailEvent,
    InterstitialAdClickedEvent,
    InterstitialAdOpenedEvent,
    InterstitialAdClosedEvent,
    OfferwallClosedEvent,
    OfferwallOpenedEvent,
    OfferwallShowFailedEvent,
    OfferwallAdCreditedEvent,
    GetOfferwallCreditsFailedEvent,
    OfferwallAvailableEvent,
  };
  struct Placement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
  };

  Kind kind;
  // Each kind fills in only what it has.
  bool isAvailable = false;
  std::string error;
  Placement placement;
  std::map<std::string, std::string> credits;
};

class AdsClient {
 public:
  virtual ~AdsClient() = default;

  virtual void SetListener(std::function<void(const AdEvent&)> listener) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  /// Starts one unit, with network tracking and adapter diagnostics off.
  virtual void Init(const std::string& appKey, AdUnit unit) = 0;
  virtual void ValidateIntegration() = 0;
  /// A standard banner for the bottom of the screen.
  virtual void LoadBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void GetOfferwallCredits() = 0;
  /// An empty placement is the default one.
  virtual void Show(AdUnit unit, const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace Kelvane::sdk
