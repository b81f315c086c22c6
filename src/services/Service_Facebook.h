// The Facebook service over its client. The client keeps the login across runs; there is no log-out.
#pragma once

#include "platform/sdk/Clients.h"
#include "platform/sdk/SignInClients.h"
#include "services/IService_Facebook.h"

namespace Kelvane::Vesk {

// Keeps the profile in four strings of its own, next to a reference to the client from
// sdk::Clients. Each sign-in or loading step that waits for an answer has a private handler that
// takes the client's Result.
class Service_Facebook final : public IService_Facebook {
 public:
  std::string UserId() const override;
  std::string UserDisplayName() const override;
  std::string UserEmail() const override;
  std::string UserPhotoUrl() const override;
  std::string AccessToken() const override;
  std::string PictureUrlOf(const std::string& userId) const override;

  void Init(const std::string& appId, const std::string& clientToken) override;
  void Authenticate() override;
  void FriendsInvite() override;
  void LoadFriends() override;

 private:
  using Result = sdk::FacebookClient::Result;

  void OnInitialized();
  void OnAuthenticated(const Result& result);
  void FollowLogin();
  void GetUserInfo();
  void OnUserInfo(const Result& result);
  void OnFriends(const Result& result);

  // Bound at construction and never rebound, so the client must outlive the service, and the
  // service can't be copy-assigned.
  sdk::FacebookClient& _client = sdk::Clients::Facebook();
  std::string _id;
  std::string _displayName;
  std::string _email;
  std::string _photoUrl;
};

}  // namespace Kelvane::Vesk
