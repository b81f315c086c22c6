/*
 * Gives the do-nothing services their shared warning, and the advertising one its start and its
 * one-frame loader.
 */
#include "services/fake/Fakes.h"

#include <fmt/core.h>

#include "framework/util/VeskDebug.h"

namespace Kelvane::Vesk {

ServiceTask LogDisabled(std::string_view service, std::string_view operation) {
  VeskDebug::LogWarning(fmt::format("{}::{} service is disabled", service, operation));
  return {};
}

void Internal::Service_IronSourceFake::Init(const std::string&, bool, bool, bool, bool) {
  for (const AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo, AdType::Offerwall}) {
    SetAvailable(type, true);
  }
  Disabled("Initialize");
}

// `operation` is read a frame later, so it must outlive the call; the __func__ passed in has
// static storage.
Routine Internal::Service_IronSourceFake::DisabledLoader(const char* operation) {
  co_await NextFrame{};
  LogDisabled("ServiceAds_Fake", operation);
}

}  // namespace Kelvane::Vesk
