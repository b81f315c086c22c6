// Starting the backend, signing in and out, and following the backend's user.
#include "services/cloud/Service_Firebase.h"

#include "framework/util/VeskDebug.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Clients.h"
#include "platform/sdk/SignInClients.h"
#include "services/InstallationId.h"

namespace Kelvane::Vesk {
namespace {

using Provider = IService_Firebase::Provider;
using sdk::Credential;

// The e-mail provider is left out, so UserDisplayName never takes a name from its entry;
// ScanProviders has to add it by hand.
constexpr Provider kSocialProviders[] = {Provider::Google, Provider::Facebook, Provider::PlayGames,
                                         Provider::GameCenter};

void LogUser(const sdk::UserInfo& user) {
  VeskDebug::LogWarning(fmt::format(R"(ProviderId:"{}" UserId:"{}" DisplayName:"{}" Email:"{}" PhotoUrl:"{}")",
                                    user.providerId, user.userId, user.displayName, user.email, user.photoUrl));
}

// Without an error code the message stands alone; with one, a first line names the operation and
// the code, and the message follows below.
std::string FaultLine(const sdk::Outcome& task, std::string_view operation) {
  if (task.error == sdk::AuthError::None) return task.message;
  return fmt::format("{} ErrorCode.{}\n{}", operation, sdk::NameOf(task.error), task.message);
}

}  // namespace

std::string Service_Firebase::Operation(std::string_view name) { return fmt::format("Service_Firebase::{}", name); }

// Indexed by the enum's numeric value, so the ids must stand in the order of Provider, and a new
// provider needs its id here.
const char* Service_Firebase::ProviderId(Provider provider) {
  constexpr const char* kIds[] = {sdk::kEmailProviderId, sdk::kGoogleProviderId, sdk::kFacebookProviderId,
                                  sdk::kPlayGamesProviderId, sdk::kGameCenterProviderId};
  return kIds[static_cast<size_t>(provider)];
}

// The key goes only into the written line and not into the text that LevelOfTelling sees, so
// failures that differ only by key count as the same. The result is true only for a completed
// task.
bool Service_Firebase::LTaskCompletion(const sdk::Outcome& task, std::string_view operation, std::string_view key) {
  const std::string fault = task.error == sdk::AuthError::None ? std::string() : FaultLine(task, operation);
  // A cloud that fails every write for one cause says so once, whichever keys it failed.
  const auto level = task.IsCompleted()
                         ? Log::Level::Trace
                         : sdk::LevelOfTelling(fmt::format("{} {} {}", operation, task.Verdict(), fault),
                                               task.IsFaulted() ? Log::Level::Error : Log::Level::Warning);
  Log::Write(level, fmt::format("{} {}{}{}", operation, task.Verdict(), key.empty() ? "" : " ", key));
  if (!fault.empty()) Log::Write(level, fault);
  return task.IsCompleted();
}

// For sign-ins: each outcome is logged as a warning, with no muting of repeats.
bool Service_Firebase::AuthTaskCompletion(const sdk::Outcome& task, std::string_view operation) {
  VeskDebug::LogWarning(fmt::format("{} {}", operation, task.Verdict()));
  if (task.IsFaulted()) VeskDebug::LogWarning(FaultLine(task, operation));
  return task.IsCompleted();
}

std::string Service_Firebase::UserId() const { return User() ? User()->userId : kNullText; }

// Prefers the account's own name, then that of the first social provider in the account's list.
// That entry decides even if its name is empty: later ones aren't tried.
std::string Service_Firebase::UserDisplayName() const {
  if (!User()) return {};
  if (!User()->displayName.empty()) return User()->displayName;
  for (const sdk::UserInfo& entry : User()->providers) {
    const auto isThisOne = [&](Provider provider) { return entry.providerId == ProviderId(provider); };
    if (std::ranges::any_of(kSocialProviders, isThisOne)) return entry.displayName;
  }
  return {};
}

std::string Service_Firebase::UserEmail() const { return User() ? User()->email : kNullText; }

std::string Service_Firebase::UserPhotoUrl() const {
  return User() && !User()->photoUrl.empty() ? User()->photoUrl : kNullText;
}

void Service_Firebase::Init(const std::string& /*databaseUrl*/) {
  if (RefusesInit(Operation("Initialize"))) return;
  _isInitStarted = true;
  VeskDebug::LogWarning("Service_Firebase:Initialize::CheckAndFixDependenciesAsync started");
  // The analytics id is fetched now, while the rest waits for the posted call. _isInitStarted
  // stays up in between and is lowered by FinishInit.
  World::Post(Delegate<>(this, [this, id = InstallationId(FIREBASEANALYTICS_GUID_KEY)] { FinishInit(id); }));
}

// The order matters: handlers are attached first, then listeners learn the init state, and only
// then is the session restored, so that a kept user reaches HandleAuthStateChanged in a service
// that is ready.
void Service_Firebase::FinishInit(const std::string& analyticsId) {
  _isInitStarted = false;
  VeskDebug::LogWarning("Service_Firebase:Initialize::CheckAndFixDependenciesAsync continued");
  _cloud = sdk::Clients::Cloud();
  if (_cloud) {
    _cloud->auth.onStateChanged += {this, &Service_Firebase::HandleAuthStateChanged};
    sdk::Clients::CloudAnalytics().SetUserId(analyticsId);
    sdk::MessagingClient& messaging = sdk::Clients::Messaging();
    messaging.onMessage += {this, &Service_Firebase::HandleMessagingMessageReceived};
    // The player's answer is ignored; nothing here waits for it.
    messaging.RequestPermission([](const sdk::Outcome&) {});
    messaging.onLink += {this, &Service_Firebase::HandleDynamicLinksDynamicLinkReceived};
  }
  // Without a cloud the service stays uninitialized, but listeners are still told that the attempt
  // is over.
  _isInited = _cloud != nullptr;
  OnChangeInitState();
  VeskDebug::LogWarning("Service_Firebase:Initialize::CheckAndFixDependenciesAsync ended");
  // In this very frame, or an anonymous account would be made in place of the kept one.
  if (_cloud) _cloud->auth.RestoreSession();
}

void Service_Firebase::AuthCreateUserByEmailAndPasswordAsync(const std::string& email, const std::string& password) {
  // Capturing by reference works because SignIn runs this call before it returns; only `done` is
  // kept for later.
  SignIn("CreateUserByEmail", [&](sdk::CloudAuth& auth, auto done) { auth.CreateUser(email, password, done); });
}

void Service_Firebase::AuthSignInWithAnonymouslyAsync() {
  SignIn("AuthSignInWithAnonymously", &sdk::CloudAuth::SignInAnonymously);
}

void Service_Firebase::AuthSignInWithCustomTokenAsync(const std::string& token) {
  SignIn("AuthSignInWithCustomToken",
         [&](sdk::CloudAuth& auth, auto done) { auth.SignInWithCustomToken(token, done); });
}

void Service_Firebase::AuthSignInWithEmailAsync(const std::string& email, const std::string& password) {
  SignIn("AuthSignInWithEmail", Credential::Email(email, password));
}

void Service_Firebase::AuthSignInWithGoogleAsync(const std::string& idToken, const std::string& accessToken) {
  SignIn("AuthSignInWithGoogle", Credential::Google(idToken, accessToken));
}

void Service_Firebase::AuthSignInWithFacebookAsync(const std::string& accessToken) {
  SignIn("AuthSignInWithFacebook", Credential::Facebook(accessToken));
}

void Service_Firebase::AuthSignInWithPlayGamesAsync(const std::string& serverAuthCode) {
  SignIn("AuthSignInWithPlayGames", Credential::PlayGames(serverAuthCode));
}

// Two steps: fetch a credential from Game Center, then sign in with it. The fetch doesn't raise
// _isAuthInProgress, so SignIn checks for a refusal once more when the credential arrives.
void Service_Firebase::AuthSignInWithGameCenterAsync() {
  static constexpr std::string_view kName = "AuthSignInWithGameCenter";
  if (RefusesSignIn(Operation(kName)) || RefusesGameCenter(Operation(kName))) return;
  FetchGameCenterCredential(Operation(kName), [this](const Credential* credential) {
    // A null credential ends the attempt; FetchGameCenterCredential has already logged the reason.
    if (credential) SignIn(kName, *credential);
  });
}

void Service_Firebase::AuthSignOut() {
  if (RefusesSignOut(Operation("AuthSignOut"))) return;
  _cloud->auth.SignOut();
  // Set here, before OnChangeAuthState, so that listeners see the signed-out state.
  _isAuthed = false;
  OnChangeAuthState();
  VeskDebug::LogWarning("Service_Firebase::AuthSignOut completed");
}

void Service_Firebase::AuthSendPasswordResetEmail(const std::string& email) {
  const std::string operation = Operation("AuthSendPasswordResetEmail");
  // Needs a signed-in user and no sign-in under way, as well as a started service.
  if (Refuses(operation, {{!_isInited, "not initialized!"},
                          {!_isAuthed, "not authenticated!"},
                          {_isAuthInProgress, "authentication already in progress"}})) {
    return;
  }
  _cloud->auth.SendPasswordResetEmail(email,
                                      [operation](const sdk::Outcome& task) { LogTaskCompletion(task, operation); });
}

// The one path for all sign-ins. The callback only logs and lowers the progress flag; _isAuthed is
// set in HandleAuthStateChanged, when the backend reports its user. The operation's text is copied
// into the callback, because `name` may be gone by then.
void Service_Firebase::SignIn(std::string_view name, const AuthCall& call) {
  const std::string operation = Operation(name);
  if (RefusesSignIn(operation)) return;
  _isAuthInProgress = true;
  call(_cloud->auth, [this, operation](const sdk::Outcome& task) {
    AuthTaskCompletion(task, operation);
    _isAuthInProgress = false;
  });
}

// Wraps the credential in a call for the overload above, which uses it before this method returns.
void Service_Firebase::SignIn(std::string_view name, const Credential& credential) {
  SignIn(name, [&](sdk::CloudAuth& auth, auto done) { auth.SignIn(credential, done); });
}

void Service_Firebase::HandleAuthStateChanged() {
  // Two sign-ins that overlap can change the user with no sign-out in between.
  if (!User() || (_isSynced && _databaseUserRef.back() != UserId())) DBDesync();
  DBSync();
  _isAuthed = User() != nullptr;
  OnChangeAuthState();
  // The links are brought up to date before OnChangeUserState, so its listeners read the new
  // user's providers and not the previous one's.
  ScanProviders();
  OnChangeUserState();
  Log::Error("{} _auth.CurrentUser {} {}", User() ? "login" : "logout", User() ? UserId() : "", Clock::Frame());
}

// With nobody signed in, an empty user stands in, so every provider is marked as not linked. A
// provider counts as linked when its id appears in the user's list.
void Service_Firebase::ScanProviders() {
  const sdk::CloudUser user = User() ? *User() : sdk::CloudUser();
  const auto scan = [&](Provider provider) {
    LinkOf(provider).isLinked =
        std::ranges::count(user.providers, ProviderId(provider), &sdk::UserInfo::providerId) > 0;
  };
  scan(Provider::Email);
  std::ranges::for_each(kSocialProviders, scan);
  if (User()) LogUser(user);
  std::ranges::for_each(user.providers, LogUser);
}

// The player must already be signed in to Game Center on the device; otherwise there is no
// credential to ask for.
bool Service_Firebase::RefusesGameCenter(const std::string& operation) {
  return Refuses(operation,
                 {{!sdk::Clients::GameCenter().IsPlayerAuthenticated(), "gamecenter authentication not completed!"}});
}

// Calls `onCredential` with null if the fetch fails. The pointer refers to the client's own
// argument, so the receiver must use or copy the credential during the call and not keep the
// pointer.
void Service_Firebase::FetchGameCenterCredential(const std::string& operation,
                                                 std::function<void(const Credential*)> onCredential) {
  sdk::Clients::GameCenter().FetchCredential(
      [operation, onCredential = std::move(onCredential)](const sdk::Outcome& task, const Credential& credential) {
        onCredential(LogTaskCompletion(task, operation + "::GetCredentialAsync") ? &credential : nullptr);
      });
}

}  // namespace Kelvane::Vesk
