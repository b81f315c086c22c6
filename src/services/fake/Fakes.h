// The do-nothing implementations of the sign-in, advertising, portal and analytics facades.
#pragma once

#include "services/IService_Analytics.h"
#include "services/IService_AppleGameCenter.h"
#include "services/IService_Facebook.h"
#include "services/IService_Fyber.h"
#include "services/IService_GooglePlayGames.h"
#include "services/IService_GoogleSignIn.h"
#include "services/IService_IronSource.h"
#include "services/IService_Kongregate.h"
#include "services/fake/Disabled.h"

namespace Kelvane::Vesk {

class Service_FacebookFake final : public WithoutUser<IService_Facebook> {
 public:
  // The base keeps only a view of the name, so it has to be a literal or something else that lives
  // as long as the service.
  Service_FacebookFake() : WithoutUser("Service_FacebookFake") {}

  // Answers with kNullText like the user's texts in the base, whereas PictureUrlOf gives an empty
  // string.
  std::string AccessToken() const override { return kNullText; }
  std::string PictureUrlOf(Text) const override { return {}; }
  // Named by hand, as __func__ would give "Init". The log reads "Service_FacebookFake::Initialize
  // service is disabled".
  void Init(Text, Text) override { Disabled("Initialize"); }
  // __func__ holds the bare method name, so renaming a method also changes its log line. The ended
  // task that Disabled returns is dropped here.
  void Authenticate() override { Disabled(__func__); }
  void FriendsInvite() override { Disabled(__func__); }
  void LoadFriends() override { Disabled(__func__); }
};

class Service_GoogleSignInFake final : public WithoutUser<IService_GoogleSignIn> {
 public:
  // Log lines of this class begin with "Service_GoogleFake", which is the text to search for.
  Service_GoogleSignInFake() : WithoutUser("Service_GoogleFake") {}

  std::string IdToken() const override { return kNullText; }
  void Init(Text) override { Disabled("Initialize"); }
  void SignIn() override { Disabled(__func__); }
  void SignInSilently() override { Disabled(__func__); }
  void SignOut() override { Disabled(__func__); }
};

// Adds just the three sign-in calls; scores, achievements, friends and Init are answered by
// WithoutGames.
class Service_GooglePlayGamesFake final : public WithoutGames<IService_GooglePlayGames> {
 public:
  Service_GooglePlayGamesFake() : WithoutGames("Service_GooglePlayGamesFake") {}

  void SignIn() override { Disabled(__func__); }
  void SignInSilently() override { Disabled(__func__); }
  void SignOut() override { Disabled(__func__); }
};

class Service_AppleGameCenterFake final : public WithoutGames<IService_AppleGameCenter> {
 public:
  Service_AppleGameCenterFake() : WithoutGames("Service_AppleGameCenterFake") {}

  // Logged as "Authenticate", not under the method's own name.
  void SignIn() override { Disabled("Authenticate"); }
};

// Stands directly on its interface without the WithoutUser base, and so brings its own Disabled
// with the service's name fixed in it.
class Service_KongregateFake final : public IService_Kongregate {
 public:
  void Initialize() override { Disabled(__func__); }
  void Authenticate() override { Disabled("Authentication"); }
  void ShowFeedPostBox() override { Disabled(__func__); }
  void ShowIncentivizedAd() override { Disabled(__func__); }
  void ShowInvitationBox() override { Disabled(__func__); }
  void ShowShoutBox() override { Disabled(__func__); }
  void ReportStats(const std::string&, std::int64_t) override { Disabled(__func__); }

 private:
  static void Disabled(std::string_view operation) { LogDisabled("Service_KongregateFake", operation); }
};

class Service_AnalyticsFake final : public IService_Analytics {
 public:
  using IService_Analytics::CustomEvent;
  // Drops the event without a warning, unlike the other services here. The using declaration above
  // keeps the facade's other overloads visible, which this override would hide.
  void CustomEvent(std::string_view, const EventData&) override {}
};

namespace Internal {

/// After Init it claims to have every kind of ad, and shows none.
class Service_IronSourceFake final : public IService_IronSource {
 public:
  using IService_IronSource::Show;

  // The key and the four flags have no effect: the same four ad types become available whatever is
  // passed.
  void Init(const std::string&, bool, bool, bool, bool) override;
  void Validate() override { Disabled(__func__); }
  // Just logs. It raises no event and leaves the availability as it was, so a caller gets no sign
  // from here that an ad was shown or closed.
  void Show(AdType, std::string_view) override { Disabled(__func__); }
  void Hide(AdType) override { Disabled(__func__); }
  // The three routines go through DisabledLoader, which lets a frame pass before the warning.
  Routine LoaderBannerAd() override { return DisabledLoader(__func__); }
  Routine LoaderInterstitialAd() override { return DisabledLoader(__func__); }
  Routine GetterOfferwallCredits() override { return DisabledLoader(__func__); }

 private:
  static void Disabled(std::string_view operation) { LogDisabled("Service_IronSourceFake", operation); }
  static Routine DisabledLoader(const char* operation);
};

// The opposite of the service above: it denies having each kind of ad, after Init as well, so a
// caller that asks first has no reason to call Show.
class Service_FyberFake final : public IService_Fyber {
 public:
  bool IsBannerAvailable() const override { return false; }
  bool IsInterstitialAvailable() const override { return false; }
  bool IsRewardedVideoAvailable() const override { return false; }
  bool IsOfferwallAvailable() const override { return false; }
  void Init(const std::string&, const std::string&) override { Disabled("Initialize"); }
  void Validate() override { Disabled(__func__); }
  void Show(AdType) override { Disabled(__func__); }
  void Hide(AdType) override { Disabled(__func__); }

 private:
  static void Disabled(std::string_view operation) { LogDisabled("Service_FyberFake", operation); }
};

}  // namespace Internal

}  // namespace Kelvane::Vesk
