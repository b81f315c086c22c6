// Linking sign-ins to the account, and managing the signed-in user.
#include <stdexcept>

#include <fmt/core.h>

#include "platform/core/Names.h"
#include "services/cloud/Service_Firebase.h"

namespace Kelvane::Vesk {
namespace {

using sdk::Credential;

/// "UserLinkGoogle"
std::string NameFor(std::string_view verb, IService_Firebase::Provider provider) {
  return fmt::format("User{}{}", verb, EnumName(provider));
}

}  // namespace

void Service_Firebase::UserLinkEmailAsync(const std::string& email, const std::string& password,
                                          bool switchIfPossible) {
  TryLink(Provider::Email, Credential::Email(email, password), switchIfPossible);
}

void Service_Firebase::UserLinkGoogleAsync(const std::string& idToken, const std::string& accessToken,
                                           bool switchIfPossible) {
  TryLink(Provider::Google, Credential::Google(idToken, accessToken), switchIfPossible);
}

void Service_Firebase::UserLinkFacebookAsync(const std::string& accessToken, bool switchIfPossible) {
  TryLink(Provider::Facebook, Credential::Facebook(accessToken), switchIfPossible);
}

void Service_Firebase::UserLinkPlayGamesAsync(const std::string& serverAuthCode, bool switchIfPossible) {
  TryLink(Provider::PlayGames, Credential::PlayGames(serverAuthCode), switchIfPossible);
}

void Service_Firebase::UserLinkGameCenterAsync(bool switchIfPossible) {
  const std::string operation = Operation("UserLinkGameCenter");
  // Checked before the fetch, since StartLink checks nothing itself.
  if (RefusesLink(Provider::GameCenter) || RefusesGameCenter(operation)) return;
  // Raised for the time of the fetch already, so that a second call made meanwhile is refused.
  LinkOf(Provider::GameCenter).isStarted = true;
  FetchGameCenterCredential(operation, [this, switchIfPossible](const Credential* credential) {
    // Lowered whether or not a credential came, so a failed fetch doesn't block the next try.
    // StartLink raises it again for the link itself.
    LinkOf(Provider::GameCenter).isStarted = false;
    if (credential) StartLink(Provider::GameCenter, *credential, switchIfPossible);
  });
}

bool Service_Firebase::RefusesLink(Provider provider) const {
  // Linking needs a signed-in account that doesn't have this provider yet, and no other operation
  // on that link under way. Unlink raises the same isStarted flag as StartLink, so the two keep
  // each other out.
  return Refuses(Operation(NameFor("Link", provider)),
                 {{!_isAuthed, "authentication not completed!"},
                  {IsLinkedWith(provider), "already connected!"},
                  {IsLinkStarted(provider), "connection process not completed!"}});
}

void Service_Firebase::TryLink(Provider provider, const Credential& credential, bool switchIfPossible) {
  if (!RefusesLink(provider)) StartLink(provider, credential, switchIfPossible);
}

void Service_Firebase::StartLink(Provider provider, const Credential& credential, bool switchIfPossible) {
  // Callers must have asked RefusesLink first; nothing is checked here.
  LinkOf(provider).isStarted = true;
  // The credential is captured by copy, because the reference may be gone when the answer comes,
  // and a switch of accounts needs it then.
  _cloud->auth.Link(credential, [=, this](const sdk::Outcome& task) {
    LinkTaskCompletion(task, Operation(NameFor("Link", provider)), credential, switchIfPossible);
    // Lowered last: what runs on OnChangeUserState during the completion still finds isStarted
    // raised.
    LinkOf(provider).isStarted = false;
  });
}

void Service_Firebase::LinkTaskCompletion(const sdk::Outcome& task, const std::string& operation,
                                          const Credential& credential, bool switchIfPossible) {
  // The credential already belongs to another account. If the caller allowed a switch, the current
  // user is signed out and the same credential signs in to that account; otherwise the current
  // user stays and the error is just passed on below.
  if (switchIfPossible && task.error == sdk::AuthError::CredentialAlreadyInUse) {
    _cloud->auth.SignOut();
    _cloud->auth.SignIn(credential,
                        [operation](const sdk::Outcome& signIn) { AuthTaskCompletion(signIn, Operation(operation)); });
  }
  // Runs after a switch has begun too, so the outcome of the link itself is logged in either case.
  UserTaskCompletion(task, operation);
}

ServiceTask Service_Firebase::UserUnlinkEmailAsync() { return Unlink(Provider::Email); }
ServiceTask Service_Firebase::UserUnlinkGoogleAsync() { return Unlink(Provider::Google); }
ServiceTask Service_Firebase::UserUnlinkFacebookAsync() { return Unlink(Provider::Facebook); }
ServiceTask Service_Firebase::UserUnlinkPlayGamesAsync() { return Unlink(Provider::PlayGames); }
ServiceTask Service_Firebase::UserUnlinkGameCenterAsync() { return Unlink(Provider::GameCenter); }

ServiceTask Service_Firebase::Unlink(Provider provider) {
  // Unlike a refused link, this leaves no log line; the caller gets a task that has already ended.
  if (!_isAuthed || !IsLinkedWith(provider) || IsLinkStarted(provider)) return {};
  return ChangeUser(NameFor("Unlink", provider), [&](sdk::CloudAuth& auth, const sdk::Completion& done) {
    // Raised inside the call, which ChangeUser makes only when there is a user. Raised any
    // earlier, it would stay up if there were none, since no answer would come to lower it.
    LinkOf(provider).isStarted = true;
    // The outer lambda may capture by reference, as ChangeUser calls it before returning. This one
    // runs later and so holds copies.
    auth.Unlink(ProviderId(provider), [this, provider, done](const sdk::Outcome& task) {
      done(task);
      LinkOf(provider).isStarted = false;
    });
  });
}

ServiceTask Service_Firebase::UserReauthenticateEmailAsync(const std::string& email, const std::string& password) {
  return Reauthenticate(Provider::Email, Credential::Email(email, password));
}

ServiceTask Service_Firebase::UserReauthenticateGoogleAsync(const std::string& idToken,
                                                            const std::string& accessToken) {
  return Reauthenticate(Provider::Google, Credential::Google(idToken, accessToken));
}

ServiceTask Service_Firebase::UserReauthenticateFacebookAsync(const std::string& accessToken) {
  return Reauthenticate(Provider::Facebook, Credential::Facebook(accessToken));
}

ServiceTask Service_Firebase::UserReauthenticatePlayGamesAsync(const std::string& serverAuthCode) {
  return Reauthenticate(Provider::PlayGames, Credential::PlayGames(serverAuthCode));
}

ServiceTask Service_Firebase::UserReauthenticateGameCenterAsync() {
  const std::string operation = Operation("UserReauthenticateGameCenter");
  if (!User() || RefusesGameCenter(operation)) return {};
  // Made here and not by ChangeUser, because the caller needs a task at once while the credential
  // is still being fetched. Reauthenticate then ends this same task.
  ServiceTask task = ServiceTask::Running();
  FetchGameCenterCredential(operation, [this, operation, task](const Credential* credential) {
    // Without a credential no call follows that could end the task, so it has to end here, or the
    // caller would wait forever.
    if (Refuses(operation, {{!credential, "credential is null"}})) return task.Complete();
    // If the user has signed out during the fetch, ChangeUser notices it and ends the task.
    Reauthenticate(Provider::GameCenter, *credential, task);
  });
  return task;
}

ServiceTask Service_Firebase::Reauthenticate(Provider provider, const Credential& credential, const ServiceTask& task) {
  return ChangeUser(
      NameFor("Reauthenticate", provider),
      [&](sdk::CloudAuth& auth, auto done) { auth.Reauthenticate(credential, done); }, task);
}

ServiceTask Service_Firebase::UserSendEmailVerificationAsync() {
  // A pointer to a member function fits AuthCall: std::function invokes it on the CloudAuth passed
  // first, with the completion as its argument.
  return ChangeUser("UserSendEmailVerification", &sdk::CloudAuth::SendEmailVerification);
}

void Service_Firebase::UserUpdateUserProfileAsync(const std::string& displayName, const std::string& photoUri) {
  ChangeUser("UserUpdateUserProfile", [&](sdk::CloudAuth& auth, auto done) {
    // The exception leaves through ChangeUser to the caller, before anything is sent. With no user
    // signed in the call isn't made, so the address isn't looked at either.
    if (!Url::Parse(photoUri)) throw std::invalid_argument("the photo's address is not a URL");
    auth.UpdateProfile(displayName, photoUri, done);
  });
}

ServiceTask Service_Firebase::UserUpdateEmailAsync(const std::string& email) {
  return ChangeUser("UserUpdateEmail", [&](sdk::CloudAuth& auth, auto done) { auth.UpdateEmail(email, done); });
}

ServiceTask Service_Firebase::UserUpdatePasswordAsync(const std::string& password) {
  return ChangeUser("UserUpdatePassword",
                    [&](sdk::CloudAuth& auth, auto done) { auth.UpdatePassword(password, done); });
}

ServiceTask Service_Firebase::UserReloadAsync() { return ChangeUser("UserReload", &sdk::CloudAuth::Reload); }

ServiceTask Service_Firebase::UserDeleteAsync() { return ChangeUser("UserDelete", &sdk::CloudAuth::DeleteUser); }

// The common path of the calls that change the user and return a task. `call` is run at most once
// and before this returns, so it may refer to the caller's arguments. The task ends after success
// and failure alike, and the result goes to the log.
ServiceTask Service_Firebase::ChangeUser(std::string_view name, const AuthCall& call, const ServiceTask& task) {
  if (!User()) {
    // A task handed in may already have someone waiting on it, so it is ended here and not just
    // returned.
    task.Complete();
    return task;
  }
  call(_cloud->auth, [this, task, operation = Operation(name)](const sdk::Outcome& outcome) {
    // Comes before Complete, so that whoever waits on the task finds the providers already scanned
    // again.
    UserTaskCompletion(outcome, operation);
    task.Complete();
  });
  return task;
}

void Service_Firebase::UserTaskCompletion(const sdk::Outcome& task, const std::string& operation) {
  if (task.IsCompleted()) {
    // Scanned before the event, so that its subscribers see the providers as they are after the
    // change.
    ScanProviders();
    OnChangeUserState();
  }
  AuthTaskCompletion(task, operation);
}

}  // namespace Kelvane::Vesk
