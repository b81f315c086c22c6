// What a sign-in provider hands out as proof of who the player is.
#pragma once

#include <string>

#include "platform/net/Url.h"

namespace Kelvane::sdk {

inline constexpr const char* kEmailProviderId = "password";
inline constexpr const char* kGoogleProviderId = "google.com";
inline constexpr const char* kFacebookProviderId = "facebook.com";
inline constexpr const char* kPlayGamesProviderId = "playgames.google.com";
inline constexpr const char* kGameCenterProviderId = "gc.apple.com";

struct Credential {
  std::string providerId;
  /// Secrets, under the names that the protocol gives them; empty ones aren't sent. Never to be logged.
  FormFields proof;

  static Credential Email(const std::string& email, const std::string& password) {
    return {kEmailProviderId, {{"email", email}, {"password", password}}};
  }
  static Credential Google(const std::string& idToken, const std::string& accessToken) {
    return {kGoogleProviderId, {{"id_token", idToken}, {"access_token", accessToken}}};
  }
  static Credential Facebook(const std::string& accessToken) {
    return {kFacebookProviderId, {{"access_token", accessToken}}};
  }
  static Credential PlayGames(const std::string& serverAuthCode) {
    return {kPlayGamesProviderId, {{"code", serverAuthCode}}};
  }
};

}  // namespace Kelvane::sdk
