// What the services need of the sign-in providers' libraries. Every callback runs on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Outcome.h"
#include "platform/sdk/cloud/Credential.h"

namespace Kelvane::sdk {

struct ProviderUser {
  std::string id;
  std::string name;
  std::string email;
  std::string photoUrl;
  /// The access token, id token or server auth code that the cloud account is linked with.
  std::string token;
};

class FacebookClient {
 public:
  struct Result {
    std::string error;
    bool isCancelled = false;
    std::string raw;
  };
  struct AppRequest {
    std::string title;
    std::string message;
    std::string recipientFilter;
  };
  using OnResult = std::function<void(const Result&)>;

  virtual ~FacebookClient() = default;

  /// Starts the library with cookie, logging, status and frictionless requests on, XFBML off, and the locale "en_US".
  /// `onHideGame` is told whether the game is shown, whenever a screen of the library opens or closes.
  virtual void Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitialized,
                    std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogIn(const std::vector<std::string>& permissions, OnResult onResult) = 0;
  /// Who is logged in, also from an earlier run. Only the id and the token are known without a request.
  virtual std::optional<ProviderUser> CurrentUser() const = 0;
  virtual void GetFromGraph(const std::string& query, OnResult onResult) = 0;
  virtual void SendAppRequest(const AppRequest& request, OnResult onResult) = 0;
  /// With no slash at its end.
  virtual std::string GraphAddress() const = 0;
};

class GoogleSignInClient {
 public:
  using OnUser = std::function<void(const Outcome&, const ProviderUser&)>;

  virtual ~GoogleSignInClient() = default;

  /// Asks for an id token, and for no games sign-in.
  virtual void Configure(const std::string& webClientId) = 0;
  virtual void SignIn(bool silently, OnUser done) = 0;
  virtual void SignOut() = 0;
};

class PlayGamesClient {
 public:
  using OnDone = std::function<void(bool succeeded)>;

  virtual ~PlayGamesClient() = default;

  /// Asks for a server auth code and an id token.
  virtual void Activate() = 0;
  virtual void Authenticate(bool silently, OnDone done) = 0;
  virtual ProviderUser LocalUser() const = 0;
  virtual void SignOut() = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent, OnDone done) = 0;
  virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, OnDone done) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;
};

class GameCenterClient {
 public:
  using OnCredential = std::function<void(const Outcome&, const Credential&)>;

  virtual ~GameCenterClient() = default;

  virtual bool IsPlayerAuthenticated() const = 0;
  virtual void FetchCredential(OnCredential done) = 0;
};

}  // namespace Kelvane::sdk
