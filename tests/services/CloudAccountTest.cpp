#include <fmt/format.h>
#include <gmock/gmock.h>

#include "framework/prefs/VeskPrefs.h"
#include "handlers/Manager_Prefs.h"
#include "handlers/ModelHandlers.h"
#include "handlers/ServiceHandlers.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/sdk/Clients.h"
#include "platform/sdk/local/StandIns.h"
#include "services/IService_Facebook.h"
#include "services/IService_Firebase.h"
#include "services/IService_GooglePlayGames.h"
#include "services/IService_GoogleSignIn.h"
#include "tests/services/CloudFixture.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {
namespace {

using namespace Vesk;
using namespace Fenwar2;
using Answer = sdk::StandIn::Answer;
using Fault = LoopbackCloud::Fault;

// A key is the path to a field: the host, the record inside it, and the field's name. The same key
// is used on the device and in the cloud.
constexpr const char* kStars = "Application<Default>:Test<A>:Stars";
constexpr const char* kTime = "Application<Default>:Test<A>:Time";
constexpr const char* kMotto = "Application<Default>:Test<A>:Motto";

// Gives -1 for a key without an entry, so no test should store -1 itself.
std::int64_t Local(const char* key) {
  std::int64_t value = -1;
  VeskPrefs::GetLong(key, value);
  return value;
}

std::string Motto() {
  std::string motto;
  VeskPrefs::GetString(kMotto, motto);
  return motto;
}

void SetLocal(const char* key, std::int64_t value) { VeskPrefs::SetValue(key, value); }

/// This process is one device, with the game's own handlers running.
class CloudAccount : public testing::Test {
 protected:
  CloudAccount() {
    // The first sign is the merge rule on which the tests below rely: "+" keeps the larger value,
    // "-" the smaller one, and "=" takes a choice as it was made.
    VeskPrefs::Declare("Test:Stars", {"+", "+"}, VeskValueKind::Whole);
    VeskPrefs::Declare("Test:Time", {"-", "+"}, VeskValueKind::Whole);
    VeskPrefs::Declare("Test:Motto", {"=", "+"}, VeskValueKind::Text);
    // Both records stand under the same key. A reader that kept just the last of equal keys would
    // lose record A, to which the three keys above belong.
    WriteResource("Hosts/Application.json", R"({"ModelFoot_Test": {"Name": "A"}, "ModelFoot_Test": {"Name": "B"}})");
    WriteResource("Hosts/Application/GooglePlay-Mobile-Free.json", "{}");
    // Game Center isn't among these, so the test that needs it sets the answer itself.
    standIns.googleSignIn.answer = standIns.facebook.answer = standIns.playGames.answer = Answer::Accept;
  }

  static void StartScene() {
    Manager_Prefs::Instance();
    ModelHandler_Application::Instance();
    RequestServicesInit();
  }

  // Returns once the record is synced and no sign-in is under way. A fatal failure in here ends
  // just this helper, and the calling test goes on.
  void StartAndSignIn() {
    StartScene();
    ASSERT_TRUE(RunUntil([&] { return account.IsSynced() && !account.IsAuthStarted(); }));
  }

  void LinkGoogle() {
    IService_GoogleSignIn::Instance().SignIn();
    ASSERT_TRUE(RunUntil([&] { return account.IsLinkedWithGoogle(); }));
  }

  // The token belongs to this device's Google profile. Another device that signs in with it after
  // LinkGoogle therefore reaches the same account, while one that does so before takes the sign-in
  // for an account of its own.
  sdk::Credential GoogleCredential() const {
    return sdk::Credential::Google(standIns.googleSignIn.Profile().token, "");
  }

  LogCapture log;
  sdk::StandIns& standIns = sdk::StandIns::Instance();
  IService_Firebase& account = IService_Firebase::Instance();
};

TEST_F(CloudAccount, WithNoSetUpItSignsInAnonymouslyAndLinksEverySignIn) {
  int userChanges = 0;
  account.OnChangeUserState += [&] { ++userChanges; };
  // Subscribing calls the handler at once, so one change is counted before anything has happened.
  EXPECT_EQ(userChanges, 1);
  EXPECT_EQ(account.UserId(), "null");
  StartAndSignIn();
  EXPECT_FALSE(account.IsLinked());
  EXPECT_EQ(account.UserDisplayName(), "");
  const std::string userId = account.UserId();

  userChanges = 0;
  IService_Facebook::Instance().Authenticate();
  IService_GooglePlayGames::Instance().SignIn();
  LinkGoogle();
  // Each link tells one change. The user id stays the same, because a link adds a sign-in to the
  // account instead of replacing the account.
  ASSERT_TRUE(RunUntil([&] { return userChanges == 3; }));
  EXPECT_TRUE(account.IsLinkedWithFacebook() && account.IsLinkedWithPlayGames());
  EXPECT_EQ(account.UserId(), userId);
  EXPECT_EQ(account.UserDisplayName(), standIns.facebook.Profile().name);

  const ServiceTask unlink = account.UserUnlinkFacebookAsync();
  EXPECT_TRUE(account.UserUnlinkFacebookAsync().IsCompleted()) << "a second one is refused at once";
  ASSERT_TRUE(RunUntil([&] { return unlink.IsCompleted(); }));
  EXPECT_FALSE(account.IsLinkedWithFacebook() || account.IsLinkWithFacebookStarted());
  EXPECT_TRUE(account.IsLinked());
  // The unlink adds one change to the three, and the refused second call adds none.
  EXPECT_EQ(userChanges, 4);
}

TEST_F(CloudAccount, AKeptSignInTakesThePlaceOfANewAccount) {
  auto earlierRun = sdk::CloudClient::Open(Device::ConfigFolder(), Device::DataFolder());
  ASSERT_TRUE(Await([&](auto done) { earlierRun->auth.SignInAnonymously(done); }).IsCompleted());
  const std::string userId = earlierRun->auth.CurrentUser()->userId;
  // The client is closed before the game opens one on the same folders, so the game can learn of
  // the account only from what was kept there.
  earlierRun.reset();
  StartAndSignIn();
  EXPECT_EQ(account.UserId(), userId);
}

TEST_F(CloudAccount, SigningOutIsToldTwiceAndReleasesTheRecord) {
  StartAndSignIn();
  std::string told;
  account.OnChangeAuthState += [&] { told += account.IsAuthed() ? "in " : "out "; };
  account.OnChangeUserState += [&] { told += "user "; };
  // Subscribing has already called both handlers, so what they wrote is dropped.
  told.clear();
  // The flag is only a request, which the handler takes up in the frames that follow.
  ServiceHandler_Firebase::Instance().NeedDeauth = true;
  RunFrames(5);
  EXPECT_EQ(told, "out out user ");
  EXPECT_FALSE(account.IsSynced() || account.IsAuthStarted());
}

TEST_F(CloudAccount, GameCenterLinksOnlyWithItsPlayerAndItsCredential) {
  StartAndSignIn();
  account.UserLinkGameCenterAsync(false);
  EXPECT_FALSE(account.IsLinkWithGameCenterStarted());
  standIns.gameCenter.isAuthenticated = true;
  // With a player present the credential can still fail. That has to end the attempt without a
  // link and leave the next attempt free to succeed.
  for (const Answer answer : {Answer::Fail, Answer::Accept}) {
    standIns.gameCenter.answer = answer;
    account.UserLinkGameCenterAsync(false);
    ASSERT_TRUE(RunUntil([&] { return !account.IsLinkWithGameCenterStarted(); }));
    EXPECT_EQ(account.IsLinkedWithGameCenter(), answer == Answer::Accept);
  }
}

TEST_F(CloudAccount, ABrokenSettingsFileGivesOneLineAndAGameWithoutACloud) {
  // The file is valid JSON but holds a single entry. Replace returns a false value when it has
  // written the file.
  ASSERT_FALSE(Files::Replace(Device::ConfigFolder() / "cloud.json", R"({"apiKey": "k"})", Files::kSaveFile));
  // The second scene asks for the services again, which must not log the same cause a second time.
  for (int scene = 0; scene < 2; ++scene) {
    StartScene();
    SetLocal(kStars, 3);
    ASSERT_TRUE(RunUntil([&] { return !ServiceHandler_Firebase::Instance().NeedInit; }));
    RunFrames(5);
  }
  EXPECT_FALSE(account.IsInited() || account.IsAuthed());
  EXPECT_EQ(log.Count("cloud.json"), 1);
  EXPECT_EQ(Local(kStars), 3);
}

TEST_F(CloudAccount, PushMessagesAndLinksReachTheirCallbacks) {
  StartAndSignIn();
  std::string heard;
  account.onReceivedMessageFM += [&](const std::string& raw) { heard += raw; };
  account.onReceivedDynamicLinkDL += [&](const std::string& link) { heard += link; };
  standIns.messaging.Deliver({.rawData = "raw "});
  // The link has to arrive letter for letter, with its capitals and dots as they are.
  standIns.messaging.DeliverLink("HTTP://a.example/../b");
  standIns.messaging.answer = Answer::Fail;
  const ServiceTask subscription = account.MessagingSubscribeAsync("news");
  RunFrames(2);
  EXPECT_EQ(heard, "raw HTTP://a.example/../b");
  // A failed subscription completes its task too, or a caller that waits for it would never go on.
  EXPECT_TRUE(subscription.IsCompleted());
  EXPECT_EQ(log.Count("MessagingSubscribe faulted"), 1);
}

class CloudOnLoopback : public CloudAccount {
 protected:
  CloudOnLoopback() { cloud.WriteCloudJson(); }

  // The server is declared first because the other device is built from it.
  LoopbackCloud cloud;
  OtherDevice other{cloud, "other"};
};

TEST_F(CloudOnLoopback, TwoDevicesConvergeByTheMergeRules) {
  StartAndSignIn();
  LinkGoogle();
  other.SignIn(GoogleCredential());
  ASSERT_EQ(other.UserId(), account.UserId());

  // This device ends with the most stars, the other with the best time.
  for (std::int64_t round = 1; round <= 10; ++round) {
    // In round 10 this device sets 21 stars and a time of 81, the other one 20 and 80. The larger
    // number of stars and the smaller time win, so both devices must end with 21 and 80.
    SetLocal(kStars, 2 * round + 1);
    SetLocal(kTime, 101 - 2 * round);
    VeskPrefs::SetValue(kMotto, "here " + std::to_string(round));
    other.Send(kStars, 2 * round, "+");
    other.Send(kTime, 100 - 2 * round, "-");
    other.Send(kMotto, "there " + std::to_string(round), "=");
    RunFrames();
  }
  // A truth value doesn't fit a field of whole numbers, so it must leave no entry here.
  other.Send("Application<Default>:Test<B>:Stars", true, "=");
  // Either motto may come last, so it is enough that both devices agree on one from round 10. Read
  // gives JSON text, hence the quotes around the motto.
  EXPECT_TRUE(RunUntil([&] {
    const std::string motto = Motto();
    return other.IsIdle() && Local(kTime) == 80 && other.Read(kStars) == "21" && motto.ends_with("10") &&
           other.Read(kMotto) == '"' + motto + '"';
  }));
  EXPECT_EQ(Local(kStars), 21);
  EXPECT_EQ(other.Read(kTime), "80");
  EXPECT_EQ(Local("Application<Default>:Test<B>:Stars"), -1);
}

// As a victory pays and opens a level: cut off after any write, the cloud holds all of a frame's changes or none.
TEST_F(CloudOnLoopback, WhatAFrameChangesLandsInTheCloudWholeOrNotAtAll) {
  StartAndSignIn();
  LinkGoogle();
  other.SignIn(GoogleCredential());
  const auto change = [&](std::int64_t stars, std::int64_t time, const std::string& motto) {
    // Each field logs its own end, whether it was written or refused, so three more lines mean
    // that all changes of the frame are settled.
    const auto ends = [&] { return log.Count("DBChangeValue completed") + log.Count("DBChangeValue faulted"); };
    const int ended = ends();
    SetLocal(kStars, stars);
    SetLocal(kTime, time);
    VeskPrefs::SetValue(kMotto, motto);
    EXPECT_TRUE(RunUntil([&] { return ends() == ended + 3; })) << ends() - ended;
    // The outage ends here, so that the other device can read what was stored.
    cloud.fault = Fault::None;
    return fmt::format("{} {} {}", other.Read(kStars), other.Read(kTime), other.Read(kMotto));
  };
  ASSERT_EQ(change(3, 50, "first"), R"(3 50 "first")");
  EXPECT_EQ(log.Count("DBChangeValue faulted"), 0);
  // With no write let through, the first values stay in the cloud. With one let through, 11, 39
  // and "round 1" must all arrive, which is possible only if the three fields travel in a single
  // write.
  const struct {
    int writesBeforeOutage;
    std::string stored;
  } cases[] = {{0, R"(3 50 "first")"}, {1, R"(11 39 "round 1")"}};
  for (const auto& [writes, stored] : cases) {
    cloud.writesBeforeOutage = writes;
    EXPECT_EQ(change(10 + writes, 40 - writes, fmt::format("round {}", writes)), stored) << writes;
  }
}

TEST_F(CloudOnLoopback, OnlyFieldsOfRecordsThatTheDataHasAreTakenFromTheCloudLoadedOrNot) {
  VeskPrefs::Declare("Sub:Stars", {"+", "+"}, VeskValueKind::Whole);
  // Nothing loads a host for the record A, so nothing has loaded its record X either.
  WriteResource("Hosts/Test/A.json", R"({"ModelFoot_Sub": {"Name": "X"}})");
  constexpr const char* kUnloaded = "Application<Default>:Test<A>:Sub<X>:Stars";
  StartAndSignIn();
  LinkGoogle();
  other.SignIn(GoogleCredential());

  std::vector<std::string> strangers;
  // Four rounds of six patterns make 24 keys without a place in the data: an unknown root, records
  // that aren't listed, a key without a field, another host and an undeclared field. The log must
  // still say so just once.
  for (int round = 0; round < 4; ++round) {
    for (const char* stranger : {"Audit:k{}", "Application<Default>:Test<F{}>:Stars",
                                 "Application<Default>:Test<A>:Sub<Y{}>:Stars", "Application<Default>:Test<A>:Sub{}",
                                 "Elsewhere<Default>:Test<A{}>:Stars", "Application<Default>:Test<A>:Sub<X>:Exp{}"}) {
      strangers.push_back(fmt::format(fmt::runtime(stranger), round));
      other.Write(strangers.back(), std::int64_t{3});
    }
  }
  // The stream keeps its order, so these come last.
  other.Write(kUnloaded, std::int64_t{7});
  other.Write(kStars, std::int64_t{5});
  ASSERT_TRUE(RunUntil([&] { return Local(kStars) == 5; }));
  EXPECT_EQ(Local(kUnloaded), 7);
  for (const std::string& stranger : strangers) EXPECT_FALSE(VeskPrefs::LongHasKey(stranger)) << stranger;
  EXPECT_EQ(log.Count("no place here"), 1);
  EXPECT_EQ(log.Count("NOT FOUND ATTR"), 0);
}

TEST_F(CloudOnLoopback, AValueThatDoesNotFitItsFieldLeavesNoEntryBesideIt) {
  VeskPrefs::Declare("Test:Volume", {"=", "-"}, VeskValueKind::Real);
  constexpr const char* kVolume = "Application<Default>:Test<A>:Volume";
  StartAndSignIn();
  LinkGoogle();
  other.SignIn(GoogleCredential());

  // A write only replaces a value of its own type, so each goes where nothing is.
  const auto replace = [&](const char* key, const sdk::WireJson& value) {
    ASSERT_TRUE(Await([&](auto done) {
                  other.client.database.Remove({"Users", other.UserId(), key}, done);
                }).IsCompleted());
    other.Write(key, value);
  };
  const std::string tooLong(8 << 10, 'x');
  // A text, a number beyond 64 bits, a fraction, a text of 8192 characters and an object: none of
  // them is a whole number that the field can hold.
  for (const sdk::WireJson& value : {sdk::WireJson("99999"), sdk::WireJson(1e30), sdk::WireJson(2.5),
                                     sdk::WireJson(tooLong), sdk::WireJson::Object({{"a", std::int64_t{1}}})}) {
    replace(kStars, value);
  }
  replace(kMotto, tooLong);
  replace(kMotto, std::int64_t{5});
  replace(kVolume, 1e300);
  replace(kVolume, std::int64_t{1});
  // The stream keeps its order, so this comes last: a whole number, as a server may write it.
  replace(kStars, 12.0);
  // 12.0 has no fraction and is taken as 12, unlike the 2.5 above.
  ASSERT_TRUE(RunUntil([&] { return Local(kStars) == 12; }));
  // A value stored under the same key as another type would stay unnoticed beside the right one,
  // so the other types are asked as well.
  EXPECT_FALSE(VeskPrefs::StringHasKey(kStars));
  EXPECT_FALSE(VeskPrefs::DoubleHasKey(kStars));
  EXPECT_FALSE(VeskPrefs::LongHasKey(kMotto));
  EXPECT_EQ(Motto(), "");
  EXPECT_FALSE(VeskPrefs::DoubleHasKey(kVolume));
  EXPECT_FALSE(VeskPrefs::LongHasKey(kVolume));
  EXPECT_EQ(log.Count("no place here"), 1);
}

TEST_F(CloudOnLoopback, WhatAnOldSaveHoldsBesideTheFieldsOfTheDataStaysOnTheDevice) {
  constexpr const char* kGone = "Application<Default>:Test<Gone>:Stars";
  // Two of these four entries can go to the cloud. The first belongs to a record that the data
  // doesn't list, and the stars are saved as text where a whole number is declared.
  SetLocal(kGone, 5);
  VeskPrefs::SetValue(kStars, std::string("7"));
  SetLocal(kTime, 40);
  VeskPrefs::SetValue(kMotto, std::string("kept"));
  StartAndSignIn();
  LinkGoogle();
  other.SignIn(GoogleCredential());
  ASSERT_TRUE(RunUntil([&] { return other.Read(kTime) == "40" && other.Read(kMotto) == R"("kept")"; }));
  // Another second of frames, in which an upload of the two held back would show.
  RunFrames(30);
  EXPECT_EQ(other.Read(kGone), "null");
  EXPECT_EQ(other.Read(kStars), "null");
  EXPECT_EQ(log.Count("keeps on the device"), 1);
}

TEST_F(CloudOnLoopback, AChoiceMadeDuringAnOutageOutlastsTheCloudsOlderOne) {
  StartAndSignIn();
  LinkGoogle();
  other.SignIn(GoogleCredential());
  cloud.fault = Fault::ServerError;
  VeskPrefs::SetValue(kMotto, std::string("newer"));
  ASSERT_TRUE(RunUntil([&] { return log.Count("DBChangeValue faulted") == 1; }));
  cloud.fault = Fault::None;
  other.Write(kMotto, "older");
  // The stream keeps its order, so the stars come after the motto.
  other.Write(kStars, std::int64_t{1});
  ASSERT_TRUE(RunUntil([&] { return Local(kStars) == 1; }));
  // The cloud has not yet accepted this device's choice, so a value that arrives in the meantime
  // must not replace it.
  EXPECT_EQ(Motto(), "newer");

  // Once the cloud has taken a choice, other devices are heard again.
  VeskPrefs::SetValue(kMotto, std::string("taken"));
  ASSERT_TRUE(RunUntil([&] { return other.Read(kMotto) == R"("taken")"; }));
  other.Write(kMotto, "theirs");
  EXPECT_TRUE(RunUntil([&] { return Motto() == "theirs"; }));
}

TEST_F(CloudOnLoopback, OnlyAnAskedForLinkSwitchesAccountsAndThatMergesProgress) {
  // The other device uses the Google sign-in first, so a link from this device meets an account
  // that already exists.
  other.SignIn(GoogleCredential());
  other.Write(kStars, std::int64_t{9});
  other.Write(kTime, std::int64_t{90});
  SetLocal(kStars, 4);
  SetLocal(kTime, 40);
  StartAndSignIn();

  auto& google = IService_GoogleSignIn::Instance();
  google.SignIn();
  // Google itself has signed in, but the link is refused and this device keeps its anonymous
  // account.
  ASSERT_TRUE(RunUntil([&] { return google.IsAuthed() && !account.IsLinkWithGoogleStarted(); }));
  EXPECT_TRUE(account.IsAuthed() && !account.IsLinked());

  // The last argument allows the switch to the other account. The values of both then merge: 4 and
  // 9 stars give 9, times of 40 and 90 give 40.
  account.UserLinkGoogleAsync(google.IdToken(), "", true);
  ASSERT_TRUE(RunUntil([&] { return Local(kStars) == 9; }));
  EXPECT_EQ(account.UserId(), other.UserId());
  EXPECT_TRUE(account.IsLinkedWithGoogle());
  EXPECT_EQ(Local(kTime), 40);
}

// However many fields a failing cloud refuses, the log says each cause once, and every failure as a trace.
TEST_F(CloudOnLoopback, WritesThatFailForOneCauseAreToldOnce) {
  StartAndSignIn();
  // Count includes the traces, while Lines holds only what is told. The same text is therefore
  // found 12 times by the one and twice by the other.
  const auto toldFaults = [&] {
    return std::ranges::count_if(
        log.Lines(), [](const std::string& line) { return line.find("DBChangeValue faulted") != std::string::npos; });
  };
  int faults = 0;
  for (const Fault fault : {Fault::ServerError, Fault::Garbage}) {
    cloud.fault = fault;
    for (int round = 1; round <= 3; ++round) {
      // faults grows within the loop, so the stars rise through 1, 22, 43, 61, 82 and 103 while
      // the time falls in each round. Both fields change in each round, which gives the two faults
      // that are added below.
      SetLocal(kStars, 10 * faults + round);
      SetLocal(kTime, 100 - 10 * faults - round);
      RunFrames();
      faults += 2;
    }
    ASSERT_TRUE(RunUntil([&] { return log.Count("DBChangeValue faulted") == faults; }));
  }
  EXPECT_EQ(toldFaults(), 2);
}

TEST_F(CloudOnLoopback, AFailingServerCostsNoProgressAndLeaksNoToken) {
  StartAndSignIn();
  std::string token;
  sdk::Clients::Cloud()->auth.WithIdToken([&](const auto&, const std::string& idToken) { token = idToken; });
  // An empty token would make the search of the log at the end meaningless.
  ASSERT_FALSE(token.empty());

  int stars = 0;
  const auto expectFaults = [&] {
    // A new number of stars gives each call something to write. As each call adds one fault, the
    // number is also the count of faults to wait for.
    SetLocal(kStars, ++stars);
    account.AuthSendPasswordResetEmail("secret@a.example");
    // Stays empty until the callback runs, which tells a missing answer apart from a false one.
    std::optional<bool> isRemoved;
    RunFrames();
    account.DBDeleteUser([&](bool result) { isRemoved = result; });
    ASSERT_TRUE(RunUntil([&] { return isRemoved && log.Count("DBChangeValue faulted") == stars; }));
    EXPECT_FALSE(*isRemoved);
    EXPECT_EQ(Local(kStars), stars);
    EXPECT_TRUE(account.IsSynced());
  };
  for (const Fault fault : {Fault::CutOff, Fault::Garbage, Fault::ServerError}) {
    cloud.fault = fault;
    expectFaults();
  }

  // Frames go on while the server says nothing at all.
  cloud.fault = Fault::Hanging;
  const int requests = cloud.requestCount;
  SetLocal(kTime, 50);
  // Once the request has reached the server, the next time is set while the first write still
  // hangs.
  ASSERT_TRUE(RunUntil([&] { return cloud.requestCount > requests; }));
  SetLocal(kTime, 45);
  RunFrames(100);
  EXPECT_EQ(Local(kTime), 45);
  cloud.fault = Fault::None;
  // The earlier writes all faulted, so the two completed ones are those of 50 and 45.
  ASSERT_TRUE(RunUntil([&] { return log.Count("DBChangeValue completed") == 2; }));

  cloud.GoDown();
  expectFaults();
  // The token, the mail address and the server's address were all part of requests that failed,
  // and none of them may appear in the log.
  EXPECT_EQ(log.Count(token) + log.Count("secret") + log.Count("127.0.0.1"), 0);
}

}  // namespace
}  // namespace Kelvane::Testing
