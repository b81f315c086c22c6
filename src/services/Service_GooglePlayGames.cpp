/*
 * Signs the player in and out of Google Play Games and passes achievements, scores and the
 * platform's own screens to the client. A successful sign-in stores the player's id in the device
 * preferences; Init reads it back and signs in at once if it is there, and SignOut empties it.
 * Requests for achievements and leaderboards first go through Admits, which lets them on only
 * while _isAuthed is set.
 */
#include "services/Service_GooglePlayGames.h"

#include <fmt/core.h>

#include "framework/util/VeskDebug.h"
#include "platform/core/Device.h"
#include "platform/core/Format.h"

namespace Kelvane::Vesk {
namespace {

constexpr const char* kAuthenticate = "Service_GooglePlayGames::Authenticate";

// The callback keeps the bare pointer, not a copy of the text, so the name must live until the
// client answers. The string literals passed here do.
sdk::PlayGamesClient::OnDone LogResultAs(const char* name) {
  return [name](bool result) { VeskDebug::Log(Format("Service_GooglePlayGames::{0} result:{1}", name, result)); };
}

}  // namespace

void Service_GooglePlayGames::Init() {
  if (RefusesInit("Service_GooglePlayGames::Initialize")) return;
  _isInitStarted = true;
  _client.Activate();
  _isInitStarted = false;
  VeskDebug::Log("Service_GooglePlayGames::Initialize completed");
  _isInited = true;
  OnChangeInitState();

  // The automatic sign-in comes after OnChangeInitState, so listeners hear that the service is
  // ready before any change of the sign-in state.
  if (Preferences::Get(PLAYER_PREF_USERID_KEY).empty()) return;
  VeskDebug::Log("Service_GooglePlayGames::Initialize autologin");
  SignIn();
}

void Service_GooglePlayGames::Authenticate(bool silently) {
  if (RefusesSignIn(kAuthenticate)) return;
  _isAuthInProgress = true;
  _client.Authenticate(silently, [this, silently](bool succeeded) {
    _isAuthed = succeeded;
    if (succeeded) {
      _user = _client.LocalUser();
      // A silent sign-in leaves _serverAuthCode as it was; only an interactive one replaces it.
      if (!silently) _serverAuthCode = _user->token;
      Preferences::Set(PLAYER_PREF_USERID_KEY, _user->id);
    }
    VeskDebug::LogWarning(fmt::format("Service_GooglePlayGames::SignIn {}", succeeded ? "completed" : "faulted"));
    // Lowered before OnChangeAuthState, so that a listener reacting to the result no longer finds
    // a sign-in in progress.
    _isAuthInProgress = false;
    OnChangeAuthState();
  });
}

void Service_GooglePlayGames::SignOut() {
  if (RefusesSignOut("Service_GooglePlayGames::SignOut")) return;
  _client.SignOut();
  _isAuthed = false;
  _user.reset();
  // Without this the next Init would find the id and sign the player in again.
  Preferences::Set(PLAYER_PREF_USERID_KEY, "");
  VeskDebug::LogWarning("Service_GooglePlayGames::SignOut completed");
  OnChangeAuthState();
}

void Service_GooglePlayGames::ReportProgress(const std::string& achievementID, double progress) {
  // Only the log line is rounded: 33.333 is logged as 33.33, while the client gets the full value.
  if (!Admits(fmt::format("ReportProgress achievementID:{} progress:{:.2f}", achievementID, progress))) return;
  _client.ReportProgress(achievementID, progress, LogResultAs("OnReportedProgress"));
}

void Service_GooglePlayGames::ReportScore(const std::string& leaderboardID, std::int64_t score) {
  if (!Admits(fmt::format("ReportScore leaderboardID:{} score:{}", leaderboardID, score))) return;
  _client.ReportScore(leaderboardID, score, LogResultAs("OnReportedScore"));
}

void Service_GooglePlayGames::ResetAllAchievements() { Admits("ResetAllAchievements not supported"); }

void Service_GooglePlayGames::ShowAchievementsUI() {
  if (Admits("ShowAchievementsUI")) _client.ShowAchievements();
}

void Service_GooglePlayGames::ShowLeaderboardUI() {
  if (Admits("ShowLeaderboardUI")) _client.ShowLeaderboards();
}

void Service_GooglePlayGames::LoadFriends() {
  VeskDebug::LogWarning("Service_GooglePlayGames::LoadFriends service is disabled");
}

// A refusal is reported under kAuthenticate, whatever the request was; the request's own text is
// logged only when it is let through.
bool Service_GooglePlayGames::Admits(std::string_view request) const {
  if (Refuses(kAuthenticate, {{!_isAuthed, "authentication not completed!"}})) return false;
  VeskDebug::Log(fmt::format("Service_GooglePlayGames::{}", request));
  return true;
}

}  // namespace Kelvane::Vesk
