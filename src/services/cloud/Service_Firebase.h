// The cloud account over the cloud client. Its sources are split into sign-in, user, database and messaging.
#pragma once

#include <functional>
#include <map>

#include "platform/core/SayOnce.h"
#include "platform/sdk/MessagingClient.h"
#include "platform/sdk/Scheduler.h"
#include "platform/sdk/cloud/CloudClient.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Vesk {

class Service_Firebase final : public IService_Firebase {
 public:
  static constexpr const char* FIREBASEANALYTICS_GUID_KEY = "FirebaseAnalytics.Guid";

  using IService_Firebase::AnalyticsLogEvent;

  std::string UserId() const override;
  std::string UserDisplayName() const override;
  std::string UserEmail() const override;
  std::string UserPhotoUrl() const override;

  void Init(const std::string& databaseUrl) override;
  void AuthCreateUserByEmailAndPasswordAsync(const std::string& email, const std::string& password) override;
  void AuthSignInWithAnonymouslyAsync() override;
  void AuthSignInWithCustomTokenAsync(const std::string& token) override;
  void AuthSignInWithEmailAsync(const std::string& email, const std::string& password) override;
  void AuthSignInWithGoogleAsync(const std::string& idToken, const std::string& accessToken) override;
  void AuthSignInWithFacebookAsync(const std::string& accessToken) override;
  void AuthSignInWithPlayGamesAsync(const std::string& serverAuthCode) override;
  void AuthSignInWithGameCenterAsync() override;
  void AuthSignOut() override;
  void AuthSendPasswordResetEmail(const std::string& email) override;
  void UserLinkEmailAsync(const std::string& email, const std::string& password, bool switchIfPossible) override;
  void UserLinkGoogleAsync(const std::string& idToken, const std::string& accessToken, bool switchIfPossible) override;
  void UserLinkFacebookAsync(const std::string& accessToken, bool switchIfPossible) override;
  void UserLinkPlayGamesAsync(const std::string& serverAuthCode, bool switchIfPossible) override;
  void UserLinkGameCenterAsync(bool switchIfPossible) override;
  ServiceTask UserUnlinkEmailAsync() override;
  ServiceTask UserUnlinkGoogleAsync() override;
  ServiceTask UserUnlinkFacebookAsync() override;
  ServiceTask UserUnlinkPlayGamesAsync() override;
  ServiceTask UserUnlinkGameCenterAsync() override;
  ServiceTask UserReauthenticateEmailAsync(const std::string& email, const std::string& password) override;
  ServiceTask UserReauthenticateGoogleAsync(const std::string& idToken, const std::string& accessToken) override;
  ServiceTask UserReauthenticateFacebookAsync(const std::string& accessToken) override;
  ServiceTask UserReauthenticatePlayGamesAsync(const std::string& serverAuthCode) override;
  ServiceTask UserReauthenticateGameCenterAsync() override;
  ServiceTask UserSendEmailVerificationAsync() override;
  void UserUpdateUserProfileAsync(const std::string& displayName, const std::string& photoUri) override;
  ServiceTask UserUpdateEmailAsync(const std::string& email) override;
  ServiceTask UserUpdatePasswordAsync(const std::string& password) override;
  ServiceTask UserReloadAsync() override;
  ServiceTask UserDeleteAsync() override;
  void DBChangeUser(const std::string& key, std::int64_t newValue, const std::string& func) override;
  void DBChangeUser(const std::string& key, double newValue, const std::string& func) override;
  void DBChangeUser(const std::string& key, const std::string& newValue, const std::string& func) override;
  void DBDeleteUser(Delegate<bool> done) override;
  void DBSync() override;
  void DBDesync() override;
  ServiceTask MessagingSubscribeAsync(const std::string& topic) override;
  ServiceTask MessagingUnsubscribeAsync(const std::string& topic) override;
  void AnalyticsLogEvent(std::string_view customEventName, const sdk::AnalyticsData& eventData) override;

 private:
  /// One call of the cloud client, made if the guards allow it.
  using AuthCall = std::function<void(sdk::CloudAuth&, sdk::Completion)>;

  /// A value with the rule "=" that the cloud has yet to take. Until it has, the cloud's value isn't merged: nothing
  /// tells which of the two is newer, and an older one would undo the player's choice.
  struct Unconfirmed {
    /// The number of the key's last write.
    std::uint64_t write = 0;
    std::string json;
    bool ignoredAnother = false;
  };

  static std::string Operation(std::string_view name);
  static const char* ProviderId(Provider provider);
  /// To the engine's log; returns whether the task succeeded.
  static bool LTaskCompletion(const sdk::Outcome& task, std::string_view operation, std::string_view key);
  static bool LogTaskCompletion(const sdk::Outcome& task, std::string_view operation) {
    return LTaskCompletion(task, operation, {});
  }
  /// As diagnostics only; returns whether the task succeeded.
  static bool AuthTaskCompletion(const sdk::Outcome& task, std::string_view operation);

  const sdk::CloudUser* User() const { return _cloud ? _cloud->auth.CurrentUser() : nullptr; }

  void FinishInit(const std::string& analyticsId);
  void SignIn(std::string_view name, const AuthCall& call);
  void SignIn(std::string_view name, const sdk::Credential& credential);
  void HandleAuthStateChanged();
  void ScanProviders();

  static bool RefusesGameCenter(const std::string& operation);
  /// `onCredential` gets null when none has come.
  static void FetchGameCenterCredential(const std::string& operation,
                                        std::function<void(const sdk::Credential*)> onCredential);
  bool RefusesLink(Provider provider) const;
  void TryLink(Provider provider, const sdk::Credential& credential, bool switchIfPossible);
  void StartLink(Provider provider, const sdk::Credential& credential, bool switchIfPossible);
  void LinkTaskCompletion(const sdk::Outcome& task, const std::string& operation, const sdk::Credential& credential,
                          bool switchIfPossible);
  ServiceTask Unlink(Provider provider);
  ServiceTask Reauthenticate(Provider provider, const sdk::Credential& credential,
                             const ServiceTask& task = ServiceTask::Running());
  ServiceTask ChangeUser(std::string_view name, const AuthCall& call, const ServiceTask& task = ServiceTask::Running());
  void UserTaskCompletion(const sdk::Outcome& task, const std::string& operation);

  /// Values sent in one frame belong together: they wait for the frame's end, and go to the cloud in one write.
  void SendValue(const std::string& key, const sdk::WireJson& value, const std::string& func);
  void SendFramesValues();
  void Confirm(const std::string& key, std::uint64_t write);
  void ListenToRecord();
  void HandleChildAdded(const sdk::ChildEvent& event);
  void HandleChildChanged(const sdk::ChildEvent& event);
  void MergeChild(std::string_view handler, const sdk::ChildEvent& event);

  static sdk::Completion LogAndComplete(std::string_view name, const ServiceTask& task);
  void HandleMessagingMessageReceived(const sdk::PushMessage& message);
  void HandleDynamicLinksDynamicLinkReceived(const std::string& link);

  /// Null until the initialisation has succeeded.
  sdk::CloudClient* _cloud = nullptr;
  sdk::DatabasePath _databaseUserRef;
  std::unique_ptr<sdk::ChildListener> _recordListener;
  std::map<std::string, Unconfirmed> _unconfirmed;
  std::uint64_t _writeCount = 0;
  /// The values of this frame, by key: the rule, the value and the number of the write.
  struct Outgoing {
    std::string func;
    sdk::WireJson value;
    std::uint64_t write = 0;
  };
  std::map<std::string, Outgoing> _outgoing;
  /// Said once a binding: a value kept from the cloud.
  SayOnce<> _outgoingRefusal;
  sdk::Scheduler _scheduler;
};

}  // namespace Kelvane::Vesk
