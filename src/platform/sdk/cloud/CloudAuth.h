// The cloud account, over the Identity Toolkit and token REST protocols.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/net/Http.h"
#include "platform/sdk/Outcome.h"
#include "platform/sdk/Scheduler.h"
#include "platform/sdk/WireJson.h"
#include "platform/sdk/cloud/CloudSettings.h"
#include "platform/sdk/cloud/Credential.h"

namespace Kelvane::sdk {

struct UserInfo {
  std::string providerId;
  std::string userId;
  std::string displayName;
  std::string email;
  std::string photoUrl;

  bool operator==(const UserInfo&) const = default;
};

struct CloudUser : UserInfo {
  std::vector<UserInfo> providers;
};

/// Main thread only. The sign-in is kept across runs, in a file that only the user can read.
class CloudAuth {
 public:
  using OnToken = std::function<void(const Outcome&, const std::string& idToken)>;

  CloudAuth(HttpTransport& transport, CloudSettings settings, std::filesystem::path sessionFile);

  /// Raised when the current user has become another one, or none.
  Multicast<> onStateChanged;

  /// Null while nobody is signed in.
  const CloudUser* CurrentUser() const { return _session ? &_session->user : nullptr; }
  /// Takes up the sign-in of an earlier run, if there is one, and reports it before returning.
  void RestoreSession();

  void SignInAnonymously(const Completion& done);
  void CreateUser(const std::string& email, const std::string& password, const Completion& done);
  void SignInWithCustomToken(const std::string& token, const Completion& done);
  void SignIn(const Credential& credential, const Completion& done);
  void SignOut();
  void SendPasswordResetEmail(const std::string& email, const Completion& done);

  // These act on the current user, and end as canceled if that has become another one meanwhile.
  void Link(const Credential& credential, const Completion& done);
  void Unlink(const std::string& providerId, const Completion& done);
  void Reauthenticate(const Credential& credential, const Completion& done);
  void SendEmailVerification(const Completion& done);
  void UpdateProfile(const std::string& displayName, const std::string& photoUrl, const Completion& done);
  void UpdateEmail(const std::string& email, const Completion& done);
  void UpdatePassword(const std::string& password, const Completion& done);
  void Reload(const Completion& done);
  void DeleteUser(const Completion& done);

  /// Hands over a token that is still good, at once if there is one and otherwise after refreshing it.
  void WithIdToken(OnToken onToken);
  /// Tells that a server refused this token, so that the next use gets a new one.
  void RejectIdToken(const std::string& idToken);

 private:
  using OnReply = std::function<void(const WireJson&)>;
  struct Tokens {
    std::string idToken;
    std::string refreshToken;
    std::chrono::system_clock::time_point staleAt;
  };
  struct Session {
    CloudUser user;
    /// The user as the server described him, which is also how the session file holds him.
    WireJson profile;
    Tokens tokens;
  };

  using OnJudged = std::function<void(const WireJson& reply, const Outcome&)>;

  /// `onReply` runs on success; a failure goes to `done`.
  void Post(const std::string& operation, const WireJson& body, const Completion& done, OnReply onReply);
  /// Every request of the account passes here, and a failure is told in the log, once for each cause, with none of
  /// the request's secrets.
  HttpTransport::CallId Send(const std::string& name, HttpRequest request, OnJudged onJudged);
  std::vector<std::string> SecretsOf(const std::string& body) const;
  void PostAsUser(const std::string& operation, WireJson body, const Completion& done, const OnReply& onReply);
  void StartSession(const std::string& operation, WireJson body, const Completion& done);
  void ChangeUser(const std::string& operation, WireJson body, const Completion& done);
  /// Fails when the session file couldn't hold the sign-in.
  Outcome Adopt(const WireJson& profile, Tokens tokens);
  void RefreshIdToken();
  void FinishRefresh(const WireJson& reply, Outcome outcome);
  void SaveSession() const;
  static std::string KeptText(const std::optional<Session>& session);
  std::string CurrentUserId() const { return _session ? _session->user.userId : std::string(); }
  static std::optional<Tokens> ReadTokens(const WireJson& idToken, const WireJson& refreshToken,
                                          const WireJson& lifetime);

  HttpTransport& _transport;
  CloudSettings _settings;
  std::filesystem::path _sessionFile;
  /// False while a session file is there that could be neither read nor kept aside.
  bool _mayReplaceSessionFile = true;
  std::optional<Session> _session;
  std::vector<OnToken> _awaitingToken;
  HttpTransport::CallId _refresh = 0;
  Scheduler _scheduler;
};

}  // namespace Kelvane::sdk
