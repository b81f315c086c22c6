/*
 * Runs the Google sign-in through the client and keeps the user it returns. Init configures the
 * client and, if an earlier sign-in left an id in the preferences, signs in again. Both kinds of
 * sign-in share StartSignIn, whose callback stores the user and the id before it tells listeners;
 * SignOut clears both.
 */
#include "services/Service_GoogleSignIn.h"

#include <fmt/core.h>

#include "framework/util/VeskDebug.h"
#include "platform/core/Device.h"

namespace Kelvane::Vesk {
namespace {

bool CheckTaskCompletion(const sdk::Outcome& task, std::string_view operation) {
  VeskDebug::LogWarning(fmt::format("{} {}", operation, task.Verdict()));
  if (task.IsFaulted()) VeskDebug::LogWarning(task.message);
  return task.IsCompleted();
}

}  // namespace

void Service_GoogleSignIn::Init(const std::string& webClientId) {
  if (RefusesInit("Service_GoogleSignIn::Initialize")) return;
  _isInitStarted = true;
  _client.Configure(webClientId);
  _isInitStarted = false;
  VeskDebug::LogWarning("Service_GoogleSignIn::Initialize completed");
  _isInited = true;
  OnChangeInitState();

  if (Preferences::Get(PLAYER_PREF_USERID_KEY).empty()) return;
  VeskDebug::Log("Service_GoogleSignIn::Initialize autologin");
  SignIn();
}

void Service_GoogleSignIn::StartSignIn(const char* operation, bool silently) {
  if (RefusesSignIn(operation)) return;
  _isAuthInProgress = true;
  // The callback holds the operation's name as a bare pointer, so callers must pass text that
  // lasts, such as a literal.
  _client.SignIn(silently, [this, operation](const sdk::Outcome& task, const sdk::ProviderUser& user) {
    _isAuthInProgress = false;
    _isAuthed = CheckTaskCompletion(task, operation);
    if (_isAuthed) {
      _user = user;
      // Written only on success, so a failed automatic sign-in keeps the old id and the next start
      // tries again.
      Preferences::Set(PLAYER_PREF_USERID_KEY, user.id);
    }
    OnChangeAuthState();
  });
}

void Service_GoogleSignIn::SignOut() {
  if (RefusesSignOut("Service_GoogleSignIn::SignOut")) return;
  _client.SignOut();
  _isAuthed = false;
  _user.reset();
  Preferences::Set(PLAYER_PREF_USERID_KEY, "");
  VeskDebug::LogWarning("Service_GoogleSignIn::SignOut completed");
  OnChangeAuthState();
}

}  // namespace Kelvane::Vesk
