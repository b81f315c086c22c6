#include <cstdlib>
#include <functional>
#include <tuple>

#include <gmock/gmock.h>

#include "framework/prefs/StoreFile.h"
#include "framework/util/VeskTools.h"
#include "handlers/ServiceHandlers.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/sdk/cloud/CloudClient.h"
#include "platform/sdk/local/StandIns.h"
#include "platform/ui/TextTable.h"
#include "services/IService_Analytics.h"
#include "services/IService_Firebase.h"
#include "services/ModelFoot_Friend.h"
#include "services/Service_Facebook.h"
#include "services/Service_GooglePlayGames.h"
#include "services/Service_GoogleSignIn.h"
#include "services/Service_IronSource.h"
#include "services/Service_Localization.h"
#include "services/Util_Kongregate.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {
namespace {

using namespace Vesk;
using testing::ElementsAre;
using Answer = sdk::StandIn::Answer;
using AdType = IService_IronSource::AdType;

class Services : public testing::Test {
 protected:
  Services() {
    sdk::StandIn::presenter = [this](const sdk::StandInSheet& sheet) { sheets.push_back(sheet); };
  }

  // Answers the newest sheet and runs three frames for the answer to reach the service. The sheet
  // stays in the list, so the list's size counts all sheets shown so far, and a second call closes
  // the same one again.
  void CloseSheet(bool accepted) {
    ASSERT_FALSE(sheets.empty());
    sheets.back().close(accepted);
    RunFrames(3);
  }

  sdk::StandIns& standIns = sdk::StandIns::Instance();
  std::vector<sdk::StandInSheet> sheets;
};

TEST_F(Services, OnlyThoseThatNeedNoKeysStartBeforeTheApplicationIsLoaded) {
  Fenwar2::RequestServicesInit();
  RunFrames(5);
  EXPECT_TRUE(IService_GooglePlayGames::Instance().IsInited());
  EXPECT_FALSE(Fenwar2::ServiceHandler_AppleGameCenter::Instance().NeedInit);
  EXPECT_FALSE(IService_Facebook::Instance().IsInited() || IService_Firebase::Instance().IsInited() ||
               IService_GoogleSignIn::Instance().IsInited() || IService_IronSource::Instance().IsInited());
}

TEST_F(Services, FacebookStopsTheGameForOneLoginSheetAndKeepsTheLogin) {
  auto& facebook = IService_Facebook::Instance();
  facebook.Authenticate();
  facebook.Init("app", "token");
  RunFrames();
  // Counted from -1, the 1 expected after the first sheet stands for two calls of the handler.
  int changes = -1;
  facebook.OnChangeAuthState += [&] { ++changes; };
  facebook.Authenticate();
  facebook.Authenticate();
  EXPECT_EQ(sheets.size(), 1u);
  EXPECT_EQ(Clock::timeScale, 0);
  CloseSheet(false);
  EXPECT_EQ(Clock::timeScale, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(facebook.IsAuthed() || facebook.IsAuthInProgress());
  EXPECT_EQ(facebook.AccessToken(), "null");

  facebook.Authenticate();
  CloseSheet(true);
  EXPECT_EQ(facebook.UserDisplayName(), standIns.facebook.Profile().name);
  EXPECT_EQ(facebook.UserEmail(), "null");

  // A second service object stands for the next start of the game. It is signed in from what the
  // first one stored, and the count stays at two sheets, one refused and one accepted.
  Service_Facebook nextRun;
  nextRun.Init("app", "token");
  EXPECT_TRUE(nextRun.IsAuthed());
  EXPECT_EQ(sheets.size(), 2u);
}

TEST_F(Services, FacebookFriendsArriveOnceEachAndOutliveAFailedRequest) {
  // An id may be a number or a string: 42 and "42" are one friend, and the first entry's name is
  // kept, so three entries give two friends.
  Preferences::Set("StandIn.Facebook.Friends", R"([{"id":42,"name":"Ann"},{"id":"7","name":"Bo"},{"id":"42"}])");
  standIns.facebook.answer = Answer::Accept;
  auto& facebook = IService_Facebook::Instance();
  facebook.Init("app", "token");
  RunFrames();
  facebook.Authenticate();
  RunFrames();
  int changes = 0;
  facebook._onChangedFriendList += [&] { ++changes; };
  for (const Answer answer : {Answer::Accept, Answer::Fail, Answer::Cancel}) {
    standIns.facebook.answer = answer;
    facebook.LoadFriends();
    RunFrames();
  }
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(facebook.FriendListCount(), 2);
  EXPECT_EQ(facebook.Friends()[0]->id + facebook.Friends()[0]->name, "42Ann");
  // The id is escaped into a single path segment. Two dots have nothing to escape and would still
  // lead up a folder, so they give no address at all.
  EXPECT_THAT(facebook.PictureUrlOf("../me?x"), testing::Eq(standIns.facebook.graphAddress + "/..%2Fme%3Fx/picture"));
  EXPECT_EQ(facebook.PictureUrlOf(".."), "");
}

TEST_F(Services, GoogleSignsInAtEveryStartUntilThePlayerSignsOut) {
  // Each call plays a new start of the game with a service object of its own, so only stored state
  // carries over.
  const auto signsInAtStart = [] {
    Service_GoogleSignIn run;
    run.Init("client");
    RunFrames(2);
    return run.IsAuthed();
  };
  EXPECT_FALSE(signsInAtStart());
  auto& google = IService_GoogleSignIn::Instance();
  google.Init("client");
  google.SignInSilently();
  RunFrames();
  EXPECT_FALSE(google.IsAuthed());

  standIns.googleSignIn.delaySeconds = 1;
  google.SignIn();
  CloseSheet(true);
  EXPECT_TRUE(google.IsAuthInProgress());
  RunSeconds(1);
  EXPECT_TRUE(google.IsAuthed());

  standIns.googleSignIn.delaySeconds = 0;
  // A start that fails must not forget the account: the next one signs in again, and without a
  // sheet even though the answer is AskPlayer. After SignOut a start no longer does.
  standIns.googleSignIn.answer = Answer::Fail;
  EXPECT_FALSE(signsInAtStart());
  standIns.googleSignIn.answer = Answer::AskPlayer;
  EXPECT_TRUE(signsInAtStart());
  google.SignOut();
  EXPECT_EQ(google.IdToken(), "null");
  EXPECT_FALSE(signsInAtStart());
  EXPECT_EQ(sheets.size(), 1u);
}

TEST_F(Services, PlayGamesTakesReportsOnlyWhileSignedInAndListsTheBest) {
  auto& games = IService_GooglePlayGames::Instance();
  games.Init();
  games.ReportProgress("Early", 10);
  games.SignIn();
  CloseSheet(true);
  games.ReportProgress("Win", 40);
  games.ReportProgress("Win", 20);
  RunFrames();
  games.ShowAchievementsUI();
  EXPECT_THAT(sheets.back().rows, ElementsAre(testing::Pair("Win", "40%")));
  EXPECT_NE(games.ServerAuthCode(), "");
}

class Ads : public Services {
 protected:
  Ads() {
    ads.onRewarded += [this](const std::string& name, int amount) { rewards.push_back(name + std::to_string(amount)); };
    ads.Show(AdType::RewardedVideo, "TooEarly");
    ads.Init("key", true, true, true, true);
    RunFrames(3);
  }

  IService_IronSource& ads = IService_IronSource::Instance();
  std::vector<std::string> rewards;
};

TEST_F(Ads, AClipPaysOnceAndOnlyWhenWatchedToItsEnd) {
  // Skipped is refused after one second, Cheated is accepted after one second, and Watched is
  // accepted at the clip's full length. Only the last pays, as "Watched1".
  const struct {
    const char* placement;
    float watched;
    bool accepted;
  } cases[] = {{"Skipped", 1, false}, {"Cheated", 1, true}, {"Watched", sdk::LocalAds::kClipSeconds, true}};
  for (const auto& [placement, watched, accepted] : cases) {
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.Show(AdType::RewardedVideo, placement);
    // Has to be ignored while a clip is open, which keeps the total at three sheets for three
    // cases.
    ads.Show(AdType::RewardedVideo, "Meanwhile");
    RunSeconds(watched);
    CloseSheet(accepted);
    // Closes the same sheet a second time, which must not pay again.
    CloseSheet(true);
  }
  standIns.ads.answer = Answer::Fail;
  ads.Show(AdType::RewardedVideo, "Failed");
  RunFrames(2);
  EXPECT_THAT(rewards, ElementsAre("Watched1"));
  EXPECT_EQ(sheets.size(), 3u);
  EXPECT_EQ(Preferences::Get("IronSource.Guid").size(), 36u);
}

TEST_F(Ads, AClosedInterstitialIsReplacedAtTheLoadersNextPass) {
  ASSERT_TRUE(ads.IsInterstitialAvailable());
  ads.Show(AdType::Interstitial);
  CloseSheet(true);
  // The loader works in passes, so closing an ad doesn't bring a new one at once. The next pass
  // has to fall between about 19 and 20.5 seconds after the closing.
  RunSeconds(19);
  EXPECT_FALSE(ads.IsInterstitialAvailable());
  RunSeconds(1.5f);
  EXPECT_TRUE(ads.IsInterstitialAvailable());
}

TEST_F(Ads, OfferCreditsPayCoinsUnlessTheyAreATotal) {
  // 25 with "false" pays 25 coins. 99 is marked as a total, a capital T being understood too, and
  // pays nothing. Credits that aren't a number still raise a reward, of 0.
  for (const auto& [credits, isTotal] : {std::pair{"25", "false"}, {"99", "True"}, {"many", "?"}}) {
    standIns.ads.Raise({.kind = sdk::AdEvent::Kind::OfferwallAdCreditedEvent,
                        .credits = {{"credits", credits}, {"totalCreditsFlag", isTotal}}});
  }
  EXPECT_THAT(rewards, ElementsAre("Coins25", "Coins0"));
}

TEST_F(Services, AnalyticsReachTheCloudOnceItHasStartedAndInItsTypes) {
  auto& analytics = IService_Analytics::Instance();
  analytics.CustomEvent("Early");
  IService_Firebase::Instance().Init("");
  RunFrames();
  // The local log keeps Flag, while the cloud's leaves it out and writes Time and Level as
  // numbers, not strings. The cloud's file begins with this event, which shows that Early went to
  // the local log alone.
  analytics.CustomEvent(Fenwar2::Event_Name::Level_Defeat_Continue,
                        {{"Time", 1.5f}, {"Level", 3}, {"Flag", true}, {"Faction", "Druids"}});

  using testing::HasSubstr;
  EXPECT_THAT(*Files::Read(standIns.analytics.File(), Files::kSaveFile),
              testing::AllOf(HasSubstr("Early"), HasSubstr("Flag")));
  EXPECT_THAT(*Files::Read(standIns.cloudAnalytics.File(), Files::kSaveFile),
              testing::StartsWith(
                  R"({"event":"Level_Defeat_Continue","parameters":[["Time",1.5],["Level",3],["Faction","Druids"]])"));

  for (int count = 0; count < 100; ++count) analytics.CustomEvent(std::string(10'000, 'x'));
  EXPECT_LE(std::filesystem::file_size(standIns.analytics.File()), sdk::LocalAnalytics::kMaxFileBytes);
}

TEST_F(Services, AFullAnalyticsLogBecomesTheOldOneWhateverHadThatName) {
  const std::filesystem::path log = standIns.analytics.File();
  const std::filesystem::path old = log.string() + ".old";
  // A file can't be renamed onto a folder. The folder has to move to .old.aside-1 first, contents
  // included, before the full log can take its name.
  std::filesystem::create_directories(old / "inside");
  auto& analytics = IService_Analytics::Instance();
  for (int count = 0; count < 30; ++count) analytics.CustomEvent(std::string(10'000, 'x'));
  analytics.CustomEvent("Last" + std::string(10'000, 'x'));

  EXPECT_NE(Files::Read(log, Files::kSettingFile).value_or("").find("Last"), std::string::npos)
      << "the last event was dropped";
  EXPECT_TRUE(std::filesystem::is_regular_file(old));
  EXPECT_TRUE(std::filesystem::is_directory(old.string() + ".aside-1/inside"));
}

// Whatever is in the way, every event reaches the log, and a line holds no more than the log may.
TEST_F(Services, TheAnalyticsLogMovesAFolderAsideAndLeavesOutAUserIdTooLong) {
  sdk::LocalAnalytics& analytics = standIns.cloudAnalytics;
  std::filesystem::create_directories(analytics.File() / "inside");
  const LogCapture log;
  // Too long for a line of the log, so the id is left out and the events are kept. Two events
  // still give just one warning.
  analytics.SetUserId(std::string(600'000, 'u'));
  analytics.LogEvent("First", {});
  analytics.LogEvent("Second", {});

  using testing::HasSubstr;
  EXPECT_THAT(Files::Read(analytics.File(), Files::kSaveFile).value_or(""),
              testing::AllOf(HasSubstr("First"), HasSubstr("Second"), testing::Not(HasSubstr("uuu"))));
  EXPECT_TRUE(std::filesystem::is_directory(analytics.File().string() + ".aside-1/inside"));
  EXPECT_EQ(log.Count("user id of 600000 bytes"), 1);
}

// Each setting file, grown past its bound behind a sound beginning, with a folder at its name or a link there that
// leads nowhere, is passed over with one line that names it and says why: none is taken for one that isn't there.
TEST(SettingFiles, OneThatCantBeReadIsIgnoredWithOneLineThatNamesItAndSaysWhy) {
  // As many spaces as the whole bound, so any text in front of them makes the file too large. The
  // text itself is valid: a reader that merely stopped at the bound would take its value, and the
  // case would fail.
  const std::string padding(Files::kSettingFile.maxBytes, ' ');
  const std::string identifier(32, 'a');
  const std::filesystem::path folder = Testing::CaseFolder();
  enum class Way { kTooLarge, kFolder, kLinkToNothing };
  for (const auto& [way, wayName, why] :
       {std::tuple{Way::kTooLarge, "a file too large", fmt::to_string(Files::kSettingFile.maxBytes)},
        {Way::kFolder, "a folder", "not a plain file"},
        {Way::kLinkToNothing, "a link to nothing", "leads nowhere"}}) {
    ::setenv("XDG_DATA_HOME", (folder / fmt::format("data-{}", static_cast<int>(way))).c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / fmt::format("config-{}", static_cast<int>(way))).c_str(), 1);
    // Built within the loop because the paths come from the folders just set, which differ for
    // each way. Each isIgnored runs the code that reads its file and tells whether a default or a
    // refusal came out instead of the file's value.
    const struct {
      const char* name;
      std::filesystem::path file;
      std::string text;
      std::function<bool()> isIgnored;
    } cases[] = {
        {"preferences", Device::DataFolder() / "preferences", "Volume=0.5\n",
         [] { return !Preferences::Has("Volume"); }},
        {"device-id", Device::DataFolder() / "device-id", identifier + "\n",
         [&] { return Device::Identifier() != identifier; }},
        {"store.json", Device::ConfigFolder() / "store.json", R"({"KeyPrefix": "Mine"})",
         [] {
           const StoreFile::Key key = StoreFile::DeviceKey();
           return std::string(key.begin(), key.begin() + 4) == "Fnw2";
         }},
        {"cloud.json", Device::ConfigFolder() / "cloud.json",
         R"({"apiKey": "k", "databaseUrl": "https://a.example", "authUrl": "https://a.example",
           "tokenUrl": "https://a.example"})",
         [] { return !sdk::CloudClient::Open(Device::ConfigFolder(), Device::DataFolder()); }},
        {"mail.json", Device::ConfigFolder() / "mail.json", R"({"relay": "127.0.0.1", "sender": "g@a.example"})",
         [] { return !VeskTools::SendMail("ann@a.example", "id"); }},
    };
    for (const auto& [name, file, text, isIgnored] : cases) {
      SCOPED_TRACE(fmt::format("{} as {}", name, wayName));
      if (way == Way::kFolder) {
        std::filesystem::create_directories(file / "inside");
      } else if (way == Way::kLinkToNothing) {
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_symlink(folder / "nowhere", file);
      } else {
        ASSERT_FALSE(Files::Replace(file, text + padding, Files::kSaveFile));
      }
      // Begins after the file is in place, so the single line expected comes from the reading
      // alone.
      const LogCapture log;
      EXPECT_TRUE(isIgnored());
      EXPECT_THAT(log.Lines(), ElementsAre(testing::AllOf(testing::HasSubstr(file.string()), testing::HasSubstr(why))));
    }
  }
}

TEST(Localization, TheDevicesLanguageChoosesTheColumn) {
  // Not every locale has a column of its own: Ukrainian gets the Russian one, Taiwan's Chinese
  // gets zh_CN, and Swedish falls back to English. Dutch is kept under nd_ND.
  for (const auto& [locale, code] :
       {std::pair{"uk_UA", "ru_RU"}, {"nl_NL", "nd_ND"}, {"ar_EG", "ar"}, {"zh_TW", "zh_CN"}, {"sv_SE", "en_US"}}) {
    setenv("LANGUAGE", locale, 1);
    const Service_Localization texts;
    EXPECT_EQ(ui::TextTable::Instance().Language(), code);
    EXPECT_EQ(IService_Localization::right2left, std::string(code) == "ar");
  }
  // LANGUAGE is still sv_SE from the last round, so the current language is en_US, whose text
  // index 0 gives as well. An index without a column gives the word "undefine".
  const Service_Localization texts;
  EXPECT_EQ(texts.Get(99, "String_StandIn_Profile"), "undefine");
  EXPECT_EQ(texts.Get(0, "String_StandIn_Profile"), texts.Get("String_StandIn_Profile"));
  EXPECT_EQ(texts.GetFlagIconName("Dutch"), "Icon_Flag_Netherlands");
  EXPECT_EQ(texts.GetFlagIconName("Ukrainian"), "Icon_Flag_United_Kingdom");
}

TEST(Portal, ThereIsOneReceiverAndEachHandlerHearsAMessageOnce) {
  // Both objects carry the receiver. After the frames the first has taken the fixed name and the
  // second is gone, which its handle shows by comparing equal to nullptr.
  const Handle<Object> first = Object::Create("A").Add<Util_Kongregate>().Owner();
  const Handle<Object> second = Object::Create("B").Add<Util_Kongregate>().Owner();
  RunFrames();
  EXPECT_EQ(first->name, "KongregateEvents");
  EXPECT_EQ(second, nullptr);

  std::string heard;
  // Kept in a variable because -= has to be given the same delegate that was added. Adding it
  // twice counts once, so a single -= silences it and "again" isn't heard.
  const Delegate<const std::string&> handler = [&](const std::string& result) { heard += result; };
  Util_Kongregate::onInitializedEvent += handler;
  Util_Kongregate::onInitializedEvent += handler;
  Util_Kongregate::instance->OnInitialized("ready");
  Util_Kongregate::onInitializedEvent -= handler;
  Util_Kongregate::instance->OnInitialized("again");
  EXPECT_EQ(heard, "ready");
}

}  // namespace
}  // namespace Kelvane::Testing
