/*
 * Plays out ad requests as events raised to one listener. Loads and the rewarded video's Init
 * answer through Reply, so their events come by way of the scheduler, while Show raises its
 * opening events before it returns and the rest once Ask reports an outcome. The playing flag
 * spans that gap and is shared by both kinds of clip, so a second Show in the meantime does
 * nothing.
 */
#include "platform/sdk/local/LocalAds.h"

#include "platform/core/Clock.h"

namespace Kelvane::sdk {
namespace {

using enum AdEvent::Kind;

constexpr const char* kService = "IronSource";
constexpr const char* kDefaultPlacement = "Default";

}  // namespace

void LocalAds::Init(const std::string& /*appKey*/, AdUnit unit) {
  if (unit != AdUnit::RewardedVideo) return;
  // Only a fault makes the video unavailable: a canceled answer still reports it as available.
  Reply([this](const Outcome& outcome) { Raise({RewardedVideoAvailabilityChangedEvent, !outcome.IsFaulted()}); });
}

void LocalAds::LoadBanner() {
  Reply([this](const Outcome&) { Raise({.kind = BannerAdLoadFailedEvent, .error = "the stand-in has no banners"}); });
}

void LocalAds::LoadInterstitial() {
  Reply([this](const Outcome& outcome) {
    Raise({.kind = outcome.IsFaulted() ? InterstitialAdLoadFailedEvent : InterstitialAdReadyEvent,
           .error = outcome.message});
  });
}

void LocalAds::GetOfferwallCredits() {
  Reply([this](const Outcome&) {
    Raise({.kind = GetOfferwallCreditsFailedEvent, .error = "the stand-in has no offers"});
  });
}

void LocalAds::Show(AdUnit unit, const std::string& placement) {
  if (_isPlaying) return;
  if (unit == AdUnit::RewardedVideo) PlayRewardedClip(placement.empty() ? kDefaultPlacement : placement);
  if (unit == AdUnit::Interstitial) PlayInterstitial();
}

void LocalAds::PlayRewardedClip(const std::string& placement) {
  _isPlaying = true;
  Raise({RewardedVideoAvailabilityChangedEvent, false});
  Raise({RewardedVideoAdOpenedEvent});
  Raise({RewardedVideoAdStartedEvent});
  // Measured from the opening, so a sheet accepted early pays nothing: opened at 100, the end is
  // 105, and an answer at 103 closes without a reward. A steered answer shows no sheet, so 0 lets
  // an accepted one pay without the wait.
  const double end = answer == Answer::AskPlayer ? Clock::PreciseUnscaledTime() + kClipSeconds : 0;
  Ask({.kind = StandInSheet::Kind::RewardedClip, .service = kService, .seconds = kClipSeconds},
      [this, placement, end](const Outcome& outcome) {
        _isPlaying = false;
        if (outcome.IsFaulted()) Raise({.kind = RewardedVideoAdShowFailedEvent, .error = outcome.message});
        if (outcome.IsCompleted() && Clock::PreciseUnscaledTime() >= end) {
          Raise({RewardedVideoAdEndedEvent});
          Raise({.kind = RewardedVideoAdRewardedEvent, .placement = {placement, placement, 1}});
        }
        Raise({RewardedVideoAdClosedEvent});
        Raise({RewardedVideoAvailabilityChangedEvent, true});
      });
}

void LocalAds::PlayInterstitial() {
  _isPlaying = true;
  Raise({InterstitialAdOpenedEvent});
  Ask({.kind = StandInSheet::Kind::Interstitial, .service = kService, .seconds = kInterstitialSeconds},
      [this](const Outcome& outcome) {
        _isPlaying = false;
        // A canceled outcome, which is also what a missing presenter gives, counts as shown; only
        // a fault is a failure.
        Raise({.kind = outcome.IsFaulted() ? InterstitialAdShowFailEvent : InterstitialAdShowSucceededEvent,
               .error = outcome.message});
        Raise({InterstitialAdClosedEvent});
      });
}

}  // namespace Kelvane::sdk
