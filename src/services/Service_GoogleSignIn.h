// The Google sign-in over its client.
#pragma once

#include "platform/sdk/Clients.h"
#include "platform/sdk/SignInClients.h"
#include "services/IService_GoogleSignIn.h"

namespace Kelvane::Vesk {

// Answers questions about the user from the optional _user, with kNullText as the answer while
// there is none. Signing in fills it and signing out resets it, so the getters need no look at the
// sign-in state.
class Service_GoogleSignIn final : public IService_GoogleSignIn {
 public:
  /// While this device preference isn't empty, every start signs in.
  static constexpr const char* PLAYER_PREF_USERID_KEY = "GoogleSignIn.UserId";

  std::string UserId() const override { return _user ? _user->id : kNullText; }
  std::string UserDisplayName() const override { return _user ? _user->name : kNullText; }
  std::string UserEmail() const override { return _user ? _user->email : kNullText; }
  // An account without a photo also gives kNullText, whereas an empty e-mail address is returned
  // as it is.
  std::string UserPhotoUrl() const override { return _user && !_user->photoUrl.empty() ? _user->photoUrl : kNullText; }
  std::string IdToken() const override { return _user ? _user->token : kNullText; }

  void Init(const std::string& webClientId) override;
  // The name only labels the log lines; the flag is what makes the client's sign-in silent or not.
  void SignIn() override { StartSignIn("Service_GoogleSignIn::SignIn", false); }
  void SignInSilently() override { StartSignIn("Service_GoogleSignIn::SignInSilently", true); }
  void SignOut() override;

 private:
  void StartSignIn(const char* operation, bool silently);

  sdk::GoogleSignInClient& _client = sdk::Clients::GoogleSignIn();
  std::optional<sdk::ProviderUser> _user;
};

}  // namespace Kelvane::Vesk
