#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

#include "app/Game.h"
#include "handlers/ModelHandlers.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Scenes.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/embedded/EmbeddedCloud.h"
#include "platform/sdk/embedded/Sqlite.h"
#include "platform/sdk/local/StandIns.h"
#include "screens/FriendLists.h"
#include "screens/PanelController_Credits.h"
#include "screens/Scene_Name.h"
#include "services/IService_Firebase.h"
#include "tests/support/Pointer.h"
#include "tests/support/Serving.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Testing;
using namespace Vesk;
using testing::Contains;

class AccountScreens : public testing::Test {
 protected:
  void TearDown() override { World::DestroyAll(); }

  static void OpenSettings() {
    sdk::EmbeddedCloud::isRepeatable = true;
    Game::Start();
    RunSeconds(5);
    Press("buttonPlayerSettings");
    ASSERT_TRUE(IService_Firebase::Instance().IsSynced());
  }
  static void Press(std::string_view name) {
    Tap(name);
    RunSeconds(1.5f);
  }
  static void Show(Layout_Name layout) {
    Manager_Layouts::Instance().Show(layout);
    RunSeconds(1);
  }
};

TEST_F(AccountScreens, AResetThatCannotRemoveTheCloudRecordErasesNothingAndSaysSo) {
  OpenSettings();
  ModelBody_Game::Head()->creditCoins.IncValue(77);
  const std::string userId = IService_Firebase::Instance().UserId();
  RunSeconds(1);
  sdk::Sqlite cloud(Device::DataFolder() / "EmbeddedCloud.sqlite");
  // The trigger makes a DELETE on records fail while reads and updates still work, so the reset
  // meets a cloud that is there but can't remove its record.
  cloud.RunScript("CREATE TRIGGER outage BEFORE DELETE ON records BEGIN SELECT RAISE(FAIL, 'outage'); END");
  const LogCapture log;
  Press("buttonReset");
  Press("buttonAccept");
  EXPECT_THAT(ui::VisibleTexts(), Contains("Nothing was erased"));
  EXPECT_EQ(ModelBody_Game::Head()->CashCoins(), 77);

  cloud.RunScript("DROP TRIGGER outage");
  // The question is still open after the failure and its accept button tries again, so buttonReset
  // isn't pressed a second time.
  Press("buttonAccept");
  RunSeconds(2);
  EXPECT_EQ(ModelBody_Game::Head()->CashCoins(), 0);
  EXPECT_EQ(cloud.Value("SELECT value FROM records WHERE key LIKE '%:CreditCoins'"), "0");
  EXPECT_EQ(IService_Firebase::Instance().UserId(), userId);
}

TEST_F(AccountScreens, AResetWithoutAGameBlamesNoCloud) {
  OpenSettings();
  ModelHandler_Game::Instance().NeedUnload = true;
  RunFrames(2);
  ASSERT_FALSE(ModelBody_Game::Body().IsLoaded());
  Press("buttonReset");
  Press("buttonAccept");
  EXPECT_THAT(ui::VisibleTexts(), Contains("Your game isn't loaded yet, so nothing was erased. Try again?"));
}

TEST_F(AccountScreens, ASignInSheetThatGoesWithItsSceneLetsTheGameRunAgain) {
  OpenSettings();
  Press("buttonFacebook");
  // The open sheet holds the time scale at 0 and nothing answers it, so the scene change alone has
  // to bring the scale back to 1.
  ASSERT_EQ(Clock::timeScale, 0);
  Scenes::Open(kSceneGame);
  RunFrames(2);
  EXPECT_EQ(Clock::timeScale, 1);
  EXPECT_FALSE(IService_Facebook::Instance().IsAuthInProgress());
}

TEST_F(AccountScreens, FriendsAreListedAndOneBadPictureSpoilsNoOther) {
  ASSERT_TRUE(Image::Filled(200, 200, {9, 9, 9, 255}).SavePng(ScratchFolder() / "face.png"));
  httplib::Server server;
  server.Get(".*", [](const httplib::Request& request, httplib::Response& reply) {
    // The id 4/2 must arrive escaped as 4%2F2. The target is the undecoded form, so with a bare
    // slash it would not match and Ann would get the unreadable body too.
    const bool isAnn = request.target == "/4%2F2/picture?width=200&height=200";
    reply.set_content(isAnn ? *Files::Read(ScratchFolder() / "face.png", Files::kPictureFile) : "no picture",
                      "image/png");
  });
  auto& standIn = sdk::StandIns::Instance().facebook;
  standIn.graphAddress = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
  standIn.answer = sdk::StandIn::Answer::Accept;
  const Serving serving(server);
  Preferences::Set("StandIn.Facebook.Friends", R"([{"id":"4/2","name":"Ann"},{"id":"7","name":"Bo"}])");

  OpenSettings();
  EXPECT_FALSE(ui::FindTapPoint("buttonFacebookFriends").pixel);
  Press("buttonFacebook");
  const LogCapture log;
  Press("buttonFacebookFriends");
  EXPECT_THAT(ui::VisibleTexts(), testing::IsSupersetOf({"Ann", "4/2", "Bo"}));
  // The text "icture" matches both the GetUserPicture line and the "picture can't be read" line.
  // The sleep gives the HTTP answers real time to arrive, at least 20 seconds over 10,000 frames.
  for (int frame = 0; frame < 10'000 && log.Count("icture") < 2; ++frame) {
    RunFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(log.Count("GetUserPicture => 128x128"), 1);
  EXPECT_EQ(log.Count("picture can't be read"), 1);
}

TEST_F(AccountScreens, OnlyAScoreDuelOffersItsAction) {
  // The two short codes differ in letter case alone, and just the first spelling gets an action
  // button. A row is named by short code and id, as in Player_MissionScore-1.
  WriteResource("Hosts/Game/Default.json", R"({
    "ModelFoot_Challenge": {"challengeId": "1", "shortCode": "Player_MissionScore"},
    "ModelFoot_Challenge": {"challengeId": "2", "shortCode": "player_missionscore"},
    "ModelFoot_Tournament": {"Name": "A", "Type": "Daily"}})");
  OpenSettings();
  Show(Layout_Name::Common_Challenges);
  EXPECT_TRUE(ui::FindTapPoint("Player_MissionScore-1/buttonAction").pixel);
  EXPECT_FALSE(ui::FindTapPoint("player_missionscore-2/buttonAction").pixel);
  Show(Layout_Name::Common_Tournaments);
  Press("buttonDismiss");
  EXPECT_THAT(ui::VisibleTexts(), Contains("Daily tournament"));
}

TEST_F(AccountScreens, TheCreditsFadeRollAndBeginAgain) {
  OpenSettings();
  auto& credits = *World::FindActive<PanelController_Credits>();
  credits._authorsPlayTime = 20;
  credits.ShowAllPanels();
  // The waits add up to 1, 12, 23 and 25 seconds. With a fade of 2 seconds and a roll of 20, that
  // is: half faded in; 10 of 20 rolled; fully rolled at 22 and half faded out; gone at 24, then
  // half faded in again at the top.
  const struct { float wait, alpha, rolled; } steps[] = {{1, 0.5f, 0}, {11, 1, 0.5f}, {11, 0.5f, 1}, {2, 0.5f, 0}};
  for (const auto& [wait, alpha, rolled] : steps) {
    RunSeconds(wait);
    EXPECT_NEAR(credits.panelScrollView->Owner().Get<ui::Widget>()->color.a, alpha, 0.06f);
    EXPECT_NEAR(credits.panelScrollView->DragAmount().y, rolled, 0.01f);
  }
}

}  // namespace
}  // namespace Kelvane::Fenwar2
