// Stand-ins for the sign-in providers. Each knows one local profile and issues unsigned tokens for it.
#pragma once

#include <map>

#include "platform/sdk/SignInClients.h"
#include "platform/sdk/local/StandIn.h"

namespace Kelvane::sdk {

/// The profile and the player's consent are kept in the device's preferences, under "StandIn.<service>.".
class LocalProvider : public StandIn {
 public:
  explicit LocalProvider(std::string service) : _service(std::move(service)) {}

  ProviderUser Profile() const;

 protected:
  /// Shows the sign-in sheet, unless the player has agreed before.
  void GetConsent(bool silently, Completion done);
  bool HasConsent() const;
  void ForgetConsent();
  std::string KeyOf(std::string_view name) const;

  std::string _service;
};

/// Its friends are those of the preference "StandIn.Facebook.Friends", a JSON array of {"id", "name"}: none as a rule.
class LocalFacebook final : public FacebookClient, public LocalProvider {
 public:
  LocalFacebook() : LocalProvider("Facebook") {}

  /// No host has this name, so no id or picture request reaches the real service.
  std::string graphAddress = "https://stand-in.invalid";

  void Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitialized,
            std::function<void(bool)> onHideGame) override;
  bool IsInitialized() const override { return _isInitialized; }
  void ActivateApp() override {}
  void LogIn(const std::vector<std::string>& permissions, OnResult onResult) override;
  std::optional<ProviderUser> CurrentUser() const override;
  void GetFromGraph(const std::string& query, OnResult onResult) override;
  void SendAppRequest(const AppRequest& request, OnResult onResult) override;
  std::string GraphAddress() const override { return graphAddress; }

 private:
  /// Tells that the game is covered, and returns the completion that uncovers it and reports.
  Completion CoverGame(OnResult onResult);

  bool _isInitialized = false;
  Delegate<bool> _onHideGame;
};

class LocalGoogleSignIn final : public GoogleSignInClient, public LocalProvider {
 public:
  LocalGoogleSignIn() : LocalProvider("Google") {}

  void Configure(const std::string& /*webClientId*/) override {}
  void SignIn(bool silently, OnUser done) override;
  void SignOut() override { ForgetConsent(); }
};

/// Keeps the best of what is reported to it in this run, and lists it.
class LocalPlayGames final : public PlayGamesClient, public LocalProvider {
 public:
  LocalPlayGames() : LocalProvider("PlayGames") {}

  std::map<std::string, double> achievements;
  std::map<std::string, std::int64_t> scores;

  void Activate() override {}
  void Authenticate(bool silently, OnDone done) override;
  ProviderUser LocalUser() const override { return Profile(); }
  void SignOut() override { ForgetConsent(); }
  void ReportProgress(const std::string& achievementId, double percent, OnDone done) override;
  void ReportScore(const std::string& leaderboardId, std::int64_t score, OnDone done) override;
  void ShowAchievements() override;
  void ShowLeaderboards() override;

 private:
  template <class Number>
  void KeepBest(std::map<std::string, Number>& table, const std::string& id, Number value, OnDone done);
};

/// Nobody is signed in to it unless a test says so.
class LocalGameCenter final : public GameCenterClient, public LocalProvider {
 public:
  LocalGameCenter() : LocalProvider("GameCenter") {}

  bool isAuthenticated = false;

  bool IsPlayerAuthenticated() const override { return isAuthenticated; }
  void FetchCredential(OnCredential done) override;
};

}  // namespace Kelvane::sdk
