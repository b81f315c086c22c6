// Google Play Games over its client. It knows no friends.
#pragma once

#include "platform/sdk/Clients.h"
#include "platform/sdk/SignInClients.h"
#include "services/IService_GooglePlayGames.h"

namespace Kelvane::Vesk {

class Service_GooglePlayGames final : public IService_GooglePlayGames {
 public:
  /// While this device preference isn't empty, every start signs in.
  static constexpr const char* PLAYER_PREF_USERID_KEY = "GooglePlayGames.UserId";

  std::string UserId() const override { return _user ? _user->id : kNullText; }
  std::string UserDisplayName() const override { return _user ? _user->name : kNullText; }
  std::string UserEmail() const override { return kNullText; }
  std::string UserPhotoUrl() const override { return kNullText; }

  void Init() override;
  void SignIn() override { Authenticate(false); }
  void SignInSilently() override { Authenticate(true); }
  void SignOut() override;
  void ReportProgress(const std::string& achievementID, double progress) override;
  void ReportScore(const std::string& leaderboardID, std::int64_t score) override;
  void ResetAllAchievements() override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;
  void LoadFriends() override;

 private:
  void Authenticate(bool silently);
  /// Logs the request if the player is signed in, and the refusal if not.
  bool Admits(std::string_view request) const;

  sdk::PlayGamesClient& _client = sdk::Clients::PlayGames();
  std::optional<sdk::ProviderUser> _user;
};

}  // namespace Kelvane::Vesk
