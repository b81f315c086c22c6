// The cloud account of a build without a cloud: it never starts, so nothing is ever sent or merged.
#pragma once

#include "services/IService_Firebase.h"
#include "services/fake/Disabled.h"

namespace Kelvane::Vesk {

// Holds no state of its own. The overrides ignore what they are given and, but for the last one,
// hand a name to Disabled. A method newly made pure in IService_Firebase needs a body here or in
// WithoutUser, or this class turns abstract and can't be created.
class Service_FirebaseFake final : public WithoutUser<IService_Firebase> {
 public:
  Service_FirebaseFake() : WithoutUser("Service_FirebaseFake") {}

  using IService_Firebase::AnalyticsLogEvent;

  // The name handed on is InitializeAsync, not Init, so it differs from what __func__ would give
  // here.
  void Init(Text) override { Disabled("InitializeAsync"); }
  // __func__ is the bare name of the enclosing method, without class or parameters, so it follows
  // a rename by itself.
  void AuthCreateUserByEmailAndPasswordAsync(Text, Text) override { Disabled(__func__); }
  void AuthSignInWithAnonymouslyAsync() override { Disabled(__func__); }
  void AuthSignInWithCustomTokenAsync(Text) override { Disabled(__func__); }
  void AuthSignInWithEmailAsync(Text, Text) override { Disabled(__func__); }
  void AuthSignInWithGoogleAsync(Text, Text) override { Disabled(__func__); }
  void AuthSignInWithFacebookAsync(Text) override { Disabled(__func__); }
  void AuthSignInWithPlayGamesAsync(Text) override { Disabled(__func__); }
  void AuthSignInWithGameCenterAsync() override { Disabled(__func__); }
  void AuthSignOut() override { Disabled(__func__); }
  void AuthSendPasswordResetEmail(Text) override { Disabled(__func__); }
  void UserLinkEmailAsync(Text, Text, bool) override { Disabled(__func__); }
  void UserLinkGoogleAsync(Text, Text, bool) override { Disabled(__func__); }
  void UserLinkFacebookAsync(Text, bool) override { Disabled(__func__); }
  void UserLinkPlayGamesAsync(Text, bool) override { Disabled(__func__); }
  void UserLinkGameCenterAsync(bool) override { Disabled(__func__); }
  // Where the interface promises a ServiceTask, the result of Disabled is that task; the void
  // methods drop it.
  ServiceTask UserUnlinkEmailAsync() override { return Disabled(__func__); }
  ServiceTask UserUnlinkGoogleAsync() override { return Disabled(__func__); }
  ServiceTask UserUnlinkFacebookAsync() override { return Disabled(__func__); }
  ServiceTask UserUnlinkPlayGamesAsync() override { return Disabled(__func__); }
  ServiceTask UserUnlinkGameCenterAsync() override { return Disabled(__func__); }
  ServiceTask UserReauthenticateEmailAsync(Text, Text) override { return Disabled(__func__); }
  ServiceTask UserReauthenticateGoogleAsync(Text, Text) override { return Disabled(__func__); }
  ServiceTask UserReauthenticateFacebookAsync(Text) override { return Disabled(__func__); }
  ServiceTask UserReauthenticatePlayGamesAsync(Text) override { return Disabled(__func__); }
  ServiceTask UserReauthenticateGameCenterAsync() override { return Disabled(__func__); }
  ServiceTask UserSendEmailVerificationAsync() override { return Disabled(__func__); }
  void UserUpdateUserProfileAsync(Text, Text) override { Disabled(__func__); }
  ServiceTask UserUpdateEmailAsync(Text) override { return Disabled(__func__); }
  ServiceTask UserUpdatePasswordAsync(Text) override { return Disabled(__func__); }
  ServiceTask UserReloadAsync() override { return Disabled(__func__); }
  ServiceTask UserDeleteAsync() override { return Disabled(__func__); }
  // The three overloads share one name, so what Disabled gets doesn't tell which type of value was
  // to be written.
  void DBChangeUser(Text, std::int64_t, Text) override { Disabled("DBChangeValue"); }
  void DBChangeUser(Text, double, Text) override { Disabled("DBChangeValue"); }
  void DBChangeUser(Text, Text, Text) override { Disabled("DBChangeValue"); }
  // The answer comes before the method returns, so the caller must be ready for its callback to
  // run inside the call.
  void DBDeleteUser(Delegate<bool> done) override {
    Disabled(__func__);
    done(true);
  }
  void DBSync() override { Disabled("DBConnect"); }
  void DBDesync() override { Disabled("DBDisconnect"); }
  ServiceTask MessagingSubscribeAsync(Text) override { return Disabled(__func__); }
  ServiceTask MessagingUnsubscribeAsync(Text) override { return Disabled(__func__); }
  // Does not even call Disabled. Declaring this name here would hide the base's other overloads of
  // it from callers that hold this class; the using-declaration above keeps them visible.
  void AnalyticsLogEvent(std::string_view, const sdk::AnalyticsData&) override {}
};

}  // namespace Kelvane::Vesk
