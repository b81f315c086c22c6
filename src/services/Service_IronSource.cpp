/*
 * Starts the chosen ad types, keeps banners and interstitials loaded, and turns the client's
 * events into availability and rewards. The loader routines wake at a fixed interval and send a
 * request only if none is waiting for an answer. The answers arrive in OnEvent, which lowers the
 * matching flag, so the next pass of the routine may ask again. Show and Hide rely on the
 * availability that OnEvent records.
 */
#include "services/Service_IronSource.h"

#include <fmt/core.h>

#include "framework/util/VeskDebug.h"
#include "platform/core/Object.h"
#include "platform/core/Text.h"
#include "services/InstallationId.h"
#include "services/Util_IronSource.h"

namespace Kelvane::Vesk::Internal {
namespace {

using enum sdk::AdEvent::Kind;

// The pause between two passes of a loader routine, and so the longest usual wait before a failed
// load is tried again.
constexpr float kLoaderSeconds = 20;
constexpr sdk::AdEvent::Kind kUnloggedEvents[] = {BannerAdClickedEvent, BannerAdScreenPresentedEvent,
                                                  BannerAdScreenDismissedEvent, BannerAdLeftApplicationEvent};

void LogEvent(const sdk::AdEvent& event) {
  if (std::ranges::count(kUnloggedEvents, event.kind) > 0) return;
  if (event.kind == RewardedVideoAdRewardedEvent) {
    const auto& [name, rewardName, amount] = event.placement;
    return VeskDebug::Log(
        fmt::format("Supersonic:::RewardedVideoAdRewardedEvent {} {} = {}", name, rewardName, amount));
  }
  // The error of a failed interstitial load is left out of the log; other events show theirs.
  std::string details = event.kind == InterstitialAdLoadFailedEvent ? "" : event.error;
  if (event.kind == RewardedVideoAvailabilityChangedEvent || event.kind == OfferwallAvailableEvent) {
    details = event.isAvailable ? "True" : "False";
  }
  // Credits of 50 with a totalCreditsFlag of false add "credits = 50 totalCreditsFlag = false ",
  // in the map's key order.
  for (const auto& [key, value] : event.credits) details += fmt::format("{} = {} ", key, value);
  VeskDebug::Log(fmt::format("Service_IronSource::{}{}{}", EnumName(event.kind), details.empty() ? "" : " ", details));
}

}  // namespace

void Service_IronSource::Init(const std::string& appKey, bool rewardedVideo, bool interstitial, bool offerwall,
                              bool banner) {
  if (RefusesInit("Service_IronSource::Initialize")) return;
  _isInitStarted = true;
  // GetterOfferwallCredits can raise its flag before the service is started. A flag left up would
  // block later requests, so all three start again from false.
  _isLoadingBannerAd = _isLoadingInterstitialAd = _isGettingOfferwallCredits = false;
  Object::Create("IronSourceEvents").Add<Util_IronSource>();
  // The listener and the user id are set before the ad types start, so that the first events
  // already find a receiver.
  _client.SetListener(Delegate<const sdk::AdEvent&>(this, &Service_IronSource::OnEvent));
  _client.SetUserId(InstallationId(IRONSOURCE_GUID_KEY));
  if (rewardedVideo) _client.Init(appKey, AdType::RewardedVideo);
  if (interstitial) _client.Init(appKey, AdType::Interstitial);
  if (offerwall) _client.Init(appKey, AdType::Offerwall);
  if (banner) _client.Init(appKey, AdType::Banner);
  _isInited = true;
  _isInitStarted = false;
  VeskDebug::LogWarning("Service_IronSource::Initialize completed");
}

void Service_IronSource::Validate() {
  VeskDebug::Log("Service_IronSource::Validate");
  _client.ValidateIntegration();
}

void Service_IronSource::Show(AdType type, std::string_view placementName) {
  // A request for an ad that isn't available is dropped without a log line or a reward.
  if (_isInited && IsAvailable(type)) _client.Show(type, std::string(placementName));
}

void Service_IronSource::Hide(AdType type) {
  // Only a banner can be hidden; for the other types the call does nothing.
  if (type == AdType::Banner && _isInited && IsBannerAvailable()) _client.HideBanner();
}

Routine Service_IronSource::LoaderBannerAd() {
  return KeepLoaded(AdType::Banner, &_isLoadingBannerAd, &sdk::AdsClient::LoadBanner,
                    "Service_IronSource::LoaderBannerAd");
}

Routine Service_IronSource::LoaderInterstitialAd() {
  return KeepLoaded(AdType::Interstitial, &_isLoadingInterstitialAd, &sdk::AdsClient::LoadInterstitial,
                    "Service_IronSource::LoaderInterstitialAd");
}

// Never ends by itself. It holds a pointer to one of the service's flags across each pause, so the
// service must outlive the routine.
Routine Service_IronSource::KeepLoaded(AdType type, bool* isLoading, void (sdk::AdsClient::*load)(),
                                       const char* logLine) {
  while (true) {
    // The exchange must stay last: it raises the flag only once the other checks have passed,
    // which is just when a request follows. The first pass finds false, sets true and loads; a
    // pass 20 seconds later finds true and skips, until OnEvent lowers the flag.
    if (_isInited && !IsAvailable(type) && !std::exchange(*isLoading, true)) {
      (_client.*load)();
      VeskDebug::Log(logLine);
    }
    co_await Seconds{kLoaderSeconds};
  }
}

Routine Service_IronSource::GetterOfferwallCredits() {
  while (true) {
    if (!std::exchange(_isGettingOfferwallCredits, true)) _client.GetOfferwallCredits();
    co_await Seconds{kLoaderSeconds};
  }
}

void Service_IronSource::OnEvent(const sdk::AdEvent& event) {
  switch (event.kind) {
    case BannerAdLoadedEvent:
    case BannerAdLoadFailedEvent:
      // Success and failure both end the request. After a failure the type is also unavailable,
      // which is what lets KeepLoaded ask again.
      _isLoadingBannerAd = false;
      SetAvailable(AdType::Banner, event.kind == BannerAdLoadedEvent);
      break;
    case InterstitialAdReadyEvent:
    case InterstitialAdLoadFailedEvent:
      _isLoadingInterstitialAd = false;
      SetAvailable(AdType::Interstitial, event.kind == InterstitialAdReadyEvent);
      break;
    case InterstitialAdShowFailEvent:
    case InterstitialAdClosedEvent:
      // A closed or failed interstitial is used up. Marking it unavailable makes
      // LoaderInterstitialAd fetch the next one.
      SetAvailable(AdType::Interstitial, false);
      break;
    case RewardedVideoAvailabilityChangedEvent:
      SetAvailable(AdType::RewardedVideo, event.isAvailable);
      break;
    case RewardedVideoAdRewardedEvent:
      onRewarded(event.placement.rewardName, event.placement.rewardAmount);
      break;
    case OfferwallAvailableEvent:
      SetAvailable(AdType::Offerwall, event.isAvailable);
      break;
    case OfferwallAdCreditedEvent:
      _isGettingOfferwallCredits = false;
      CreditOffers(event.credits);
      break;
    case GetOfferwallCreditsFailedEvent:
      // No reward is given, but the flag is lowered so that GetterOfferwallCredits repeats the
      // request on its next pass.
      _isGettingOfferwallCredits = false;
      break;
    default:
      break;
  }
  LogEvent(event);
}

// Takes the map by value because operator[] adds an empty entry for a key that the reply lacks.
void Service_IronSource::CreditOffers(std::map<std::string, std::string> reply) {
  // A total has been paid out already, piece by piece.
  if (Text::EqualsIgnoringCase(Text::Trim(reply["totalCreditsFlag"]), "true")) return;
  // A reply with credits " 50 " and no total flag pays 50 Coins. Text that isn't a number counts
  // as 0, and onRewarded is still called.
  onRewarded("Coins", Text::ToNumber<int>(Text::Trim(reply["credits"])).value_or(0));
}

}  // namespace Kelvane::Vesk::Internal
