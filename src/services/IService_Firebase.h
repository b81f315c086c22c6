// The facade of the cloud account: sign-in, linked providers, the mirror of the player's progress, and push messages.
#pragma once

#include <array>
#include <cstdint>

#include "platform/sdk/AnalyticsClient.h"
#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

class ModelFoot_Challenge;
class ModelFoot_Event;
class ModelFoot_Message;
class ModelFoot_Tournament;

/// OnChangeAuthState is raised once IsAuthed and IsSynced are written, OnChangeUserState once the link flags are too.
class IService_Firebase : public AccountFacade {
 public:
  using ModelFoot_Friend = Vesk::ModelFoot_Friend;
  enum class Provider { Email, Google, Facebook, PlayGames, GameCenter };

  static IService_Firebase& Instance();

  /// With a push message's raw data.
  Multicast<const std::string&> onReceivedMessageFM;
  /// With a deep link's text.
  Multicast<const std::string&> onReceivedDynamicLinkDL;

  // The cloud pushes no records yet: these are never raised, and the tables stay empty.
  Multicast<const std::string&> onReceivedTokenFM;
  Multicast<ModelFoot_Friend&> onReceivedFriend;
  Multicast<> onReceivedFriendList, onChangedFriendList;
  Multicast<ModelFoot_Challenge&> onReceivedChallenge;
  Multicast<> onReceivedChallengeList, onChangedChallengeList;
  Multicast<const std::shared_ptr<ModelFoot_Message>&> onReceivedMessage;
  Multicast<> onReceivedMessageList, onChangedMessageList;
  Multicast<ModelFoot_Event&> onReceivedEvent;
  Multicast<> onReceivedEventList, onChangedEventList;
  Multicast<ModelFoot_Tournament&> onReceivedTournament;
  Multicast<> onReceivedTournamentList, onChangedTournamentList;

  auto Friends() const { return ValuesOf(_friends); }
  auto Challenges() const { return ValuesOf(_challenges); }
  auto Messages() const { return ValuesOf(_messages); }
  auto Events() const { return ValuesOf(_events); }
  auto Tournaments() const { return ValuesOf(_tournaments); }
  int FriendListCount() const { return static_cast<int>(_friends.size()); }
  int ChallengeListCount() const { return static_cast<int>(_challenges.size()); }
  int MessageListCount() const { return static_cast<int>(_messages.size()); }
  int EventListCount() const { return static_cast<int>(_events.size()); }
  int TournamentListCount() const { return static_cast<int>(_tournaments.size()); }

  // The account's state.

  bool IsAuthStarted() const { return IsAuthInProgress(); }
  /// Whether the account's record is bound and mirrored.
  bool IsSynced() const { return _isSynced; }
  bool IsLinked() const { return std::ranges::any_of(_links, &Link::isLinked); }
  bool IsLinkedWith(Provider provider) const { return _links[static_cast<size_t>(provider)].isLinked; }
  /// Whether a link or an unlink of the provider is running.
  bool IsLinkStarted(Provider provider) const { return _links[static_cast<size_t>(provider)].isStarted; }

  bool IsLinkedWithEmail() const { return IsLinkedWith(Provider::Email); }
  bool IsLinkedWithGoogle() const { return IsLinkedWith(Provider::Google); }
  bool IsLinkedWithFacebook() const { return IsLinkedWith(Provider::Facebook); }
  bool IsLinkedWithPlayGames() const { return IsLinkedWith(Provider::PlayGames); }
  bool IsLinkedWithGameCenter() const { return IsLinkedWith(Provider::GameCenter); }
  bool IsLinkWithEmailStarted() const { return IsLinkStarted(Provider::Email); }
  bool IsLinkWithGoogleStarted() const { return IsLinkStarted(Provider::Google); }
  bool IsLinkWithFacebookStarted() const { return IsLinkStarted(Provider::Facebook); }
  bool IsLinkWithPlayGamesStarted() const { return IsLinkStarted(Provider::PlayGames); }
  bool IsLinkWithGameCenterStarted() const { return IsLinkStarted(Provider::GameCenter); }

  // Signing in and out.

  virtual void Init(const std::string& databaseUrl) = 0;
  virtual void AuthCreateUserByEmailAndPasswordAsync(const std::string& email, const std::string& password) = 0;
  virtual void AuthSignInWithAnonymouslyAsync() = 0;
  virtual void AuthSignInWithCustomTokenAsync(const std::string& token) = 0;
  virtual void AuthSignInWithEmailAsync(const std::string& email, const std::string& password) = 0;
  virtual void AuthSignInWithGoogleAsync(const std::string& idToken, const std::string& accessToken) = 0;
  virtual void AuthSignInWithFacebookAsync(const std::string& accessToken) = 0;
  virtual void AuthSignInWithPlayGamesAsync(const std::string& serverAuthCode) = 0;
  virtual void AuthSignInWithGameCenterAsync() = 0;
  virtual void AuthSignOut() = 0;
  virtual void AuthSendPasswordResetEmail(const std::string& email) = 0;

  // Linking. With `switchIfPossible`, a credential that belongs to another account signs in to that account.

  virtual void UserLinkEmailAsync(const std::string& email, const std::string& password, bool switchIfPossible) = 0;
  virtual void UserLinkGoogleAsync(const std::string& idToken, const std::string& accessToken,
                                   bool switchIfPossible) = 0;
  virtual void UserLinkFacebookAsync(const std::string& accessToken, bool switchIfPossible) = 0;
  virtual void UserLinkPlayGamesAsync(const std::string& serverAuthCode, bool switchIfPossible) = 0;
  virtual void UserLinkGameCenterAsync(bool switchIfPossible) = 0;

  // Managing the account. A success raises OnChangeUserState; a failure is only logged.

  virtual ServiceTask UserUnlinkEmailAsync() = 0;
  virtual ServiceTask UserUnlinkGoogleAsync() = 0;
  virtual ServiceTask UserUnlinkFacebookAsync() = 0;
  virtual ServiceTask UserUnlinkPlayGamesAsync() = 0;
  virtual ServiceTask UserUnlinkGameCenterAsync() = 0;
  virtual ServiceTask UserReauthenticateEmailAsync(const std::string& email, const std::string& password) = 0;
  virtual ServiceTask UserReauthenticateGoogleAsync(const std::string& idToken, const std::string& accessToken) = 0;
  virtual ServiceTask UserReauthenticateFacebookAsync(const std::string& accessToken) = 0;
  virtual ServiceTask UserReauthenticatePlayGamesAsync(const std::string& serverAuthCode) = 0;
  virtual ServiceTask UserReauthenticateGameCenterAsync() = 0;
  virtual ServiceTask UserSendEmailVerificationAsync() = 0;
  /// Throws std::invalid_argument when `photoUri` is no address.
  virtual void UserUpdateUserProfileAsync(const std::string& displayName, const std::string& photoUri) = 0;
  virtual ServiceTask UserUpdateEmailAsync(const std::string& email) = 0;
  virtual ServiceTask UserUpdatePasswordAsync(const std::string& password) = 0;
  virtual ServiceTask UserReloadAsync() = 0;
  virtual ServiceTask UserDeleteAsync() = 0;

  // The account's record. `func` is the field's merge rule: "=" sets, "+" only grows, "-" only shrinks.

  virtual void DBChangeUser(const std::string& key, std::int64_t newValue, const std::string& func) = 0;
  virtual void DBChangeUser(const std::string& key, double newValue, const std::string& func) = 0;
  virtual void DBChangeUser(const std::string& key, const std::string& newValue, const std::string& func) = 0;
  /// Removes the bound record. `done`, which may be empty, hears false if the record still stands, and true once
  /// none of its values can arrive any more: at once when no record is bound.
  virtual void DBDeleteUser(Delegate<bool> done) = 0;
  virtual void DBSync() = 0;
  virtual void DBDesync() = 0;

  // Push messages and the backend's analytics.

  virtual ServiceTask MessagingSubscribeAsync(const std::string& topic) = 0;
  virtual ServiceTask MessagingUnsubscribeAsync(const std::string& topic) = 0;
  void AnalyticsLogEvent(std::string_view customEventName) { AnalyticsLogEvent(customEventName, {}); }
  /// Numbers are widened to 64 bits; what is neither a number nor a text is dropped.
  virtual void AnalyticsLogEvent(std::string_view customEventName, const sdk::AnalyticsData& eventData) = 0;

 protected:
  struct Link {
    bool isLinked = false;
    bool isStarted = false;
  };

  IService_Firebase() : AccountFacade("IService_Firebase") {}

  Link& LinkOf(Provider provider) { return _links[static_cast<size_t>(provider)]; }

  bool _isSynced = false;

 private:
  std::array<Link, static_cast<size_t>(Provider::GameCenter) + 1> _links;
  RecordsById<ModelFoot_Friend> _friends;
  RecordsById<ModelFoot_Challenge> _challenges;
  RecordsById<ModelFoot_Message> _messages;
  RecordsById<ModelFoot_Event> _events;
  RecordsById<ModelFoot_Tournament> _tournaments;
};

}  // namespace Kelvane::Vesk
