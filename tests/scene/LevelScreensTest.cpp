/*
 * Plays battles to their end and checks the screens around them: briefing, victory, draw, defeat,
 * the campaign's map with its free spin, and the tutorial. WinAt sets the clock and ends the
 * battle, which pays at once, and Press and Settle then lead through the screens. Level, campaign
 * and wallet are shared, so what one step of a test earns or opens is still there in the next, and
 * many checks compare with an amount read just before. EndedGames runs each game in a process of
 * its own and compares what the save holds from one run to the next.
 */
#include <climits>
#include <csignal>
#include <optional>

#include <fmt/format.h>
#include <unistd.h>

#include "framework/prefs/VeskPrefs.h"
#include "handlers/FreeSpin.h"
#include "handlers/ModelHandlers.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/sdk/local/StandIns.h"
#include "scene/screens/CountingWidgets.h"
#include "scene/screens/PanelController_Tutorial.h"
#include "scene/screens/ResultScreens.h"
#include "services/IService_Firebase.h"
#include "tests/scene/BattleScene.h"
#include "tests/support/Restart.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using namespace Testing;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using enum Layout_Name;

class LevelScreens : public BattleScene {
 protected:
  // The clock is set right before the end, so the result counts exactly this time, whatever the
  // start took. No frame runs after the end; a test that wants to see the screen has to settle
  // first.
  void WinAt(float time) {
    StartBattle();
    level.Time = time;
    level.EndWithVictory();
  }

  // Of the values used here, -2 is a closed level, -1 an open one, and a positive number the stars
  // it was won with.
  int StateOf(const char* name) const { return campaign.GetLevelByName(name)->state.Value(); }

  /// The path of a campaign's keys in the save.
  static std::string SavedCampaign(std::string_view name) {
    // Ends in a colon, so that a key's name can be appended as it is.
    return fmt::format("{}Campaign<{}>:", Vesk::ModelBody_Faction::Body().HostPath(), name);
  }

  /// The level screens' analytics events as sent, each up to the end of its data.
  static std::vector<std::string> LevelEvents() {
    std::vector<std::string> events;
    // A file that doesn't exist yet counts as no events.
    const std::string sent = Files::Read(sdk::StandIns::Instance().analytics.File(), Files::kSaveFile).value_or("");
    for (const std::string_view line : Text::Split(sent, '\n')) {
      if (!line.starts_with(R"({"event":"Level_)")) continue;
      // The first "]]" closes the list of parameters. The 2 keeps both brackets, and whatever
      // follows them on the line is dropped.
      events.emplace_back(line.substr(0, line.find("]]") + 2));
    }
    return events;
  }
};

TEST_F(LevelScreens, AVictoryPaysBeforeItIsShownAndOnlyNewStarsEarnABonus) {
  WinAt(610);
  // The default thresholds rise, so missing the first star still earns the fifth.
  EXPECT_EQ(StateOf("001_0"), 5);
  // Read before a frame has run, so the payment can't depend on the screen being shown.
  EXPECT_EQ(std::pair(Wallet().CashCoins(), Wallet().CashStars()), std::pair(3000, 6));
  Settle(9);
  EXPECT_THAT(ui::VisibleTexts(),
              IsSupersetOf({"Time: 10:10", "Score: 148", "+3000[Currency_Coins] + 6[Currency_Stars]"}));

  // On the victory screen this button restarts the same level.
  Press("buttonPrev");
  EXPECT_EQ(level.HostName(), "001_0");
  const int coins = Wallet().CashCoins();
  WinAt(900);
  // The slower win earns no new star, so it pays 500 coins instead of 3000, and the level keeps
  // its better time of 610.
  EXPECT_EQ(Wallet().CashCoins() - coins, 500);
  EXPECT_EQ(level.Head()->playTime.Value(), 610);
  Settle(3);
  EXPECT_THAT(ui::VisibleTexts(), IsSupersetOf({"Victory", "Time: 15:00"}));
}

TEST_F(LevelScreens, TheCampaignsScoreFollowsEveryVictoryAndItsTimeWaitsForTheLast) {
  WinAt(450);
  EXPECT_EQ(campaign.Head()->highScore.Value(), 200);
  WinAt(300);
  // INT_MAX stands for no time yet, and it stays until the last level is won. Only then do the
  // times add up: 450 + 300 + 100 = 850.
  EXPECT_EQ(campaign.Head()->playTime.Value(), INT_MAX);
  WinAt(100);
  EXPECT_EQ(campaign.Head()->highScore.Value(), 1400);
  EXPECT_EQ(campaign.Head()->playTime.Value(), 850);
}

TEST_F(LevelScreens, EachStepIsReportedWithTheLevelAndAfterTheBattleItsTime) {
  // Less than a second, which is reported below as 1 and not as 0.
  WinAt(0.4f);
  Settle(3);
  Press("buttonPrev");
  // The outer bracket is left open on purpose, so that an event can add its LevelTime before
  // closing it.
  const std::string where =
      fmt::format(R"([["Faction","{}"],["Campaign","0xx"],["Level","001_0"])", Vesk::ModelBody_Faction::Head()->Name());
  const auto event = [&where](std::string_view name, std::string_view more = "") {
    return fmt::format(R"({{"event":"{}","parameters":{}{}])", name, where, more);
  };
  // The last briefing comes after the restart and carries no time, since its battle hasn't been
  // fought.
  EXPECT_THAT(LevelEvents(),
              ElementsAre(event("Level_Briefing_Show"), event("Level_Briefing_Continue"),
                          event("Level_Victory_Show", R"(,["LevelTime",1])"),
                          event("Level_Victory_Restart", R"(,["LevelTime",1])"), event("Level_Briefing_Show")));
}

TEST_F(LevelScreens, ARewardPaysOnceAndOnlyOnItsOwnScreen) {
  OpenScene();
  // The first reward fills the magic energy to 1. The second is given with a 0 and leaves the
  // extra energy at 0.
  Reward("LVL_Briefing_MagicEnergy");
  Reward("LVL_Briefing_ExtraEnergy", 0);
  EXPECT_EQ(std::pair(level.humanPlayer().extraSkillEnergy, level.humanPlayer().magicSkillEnergy),
            std::pair(0.0f, 1.0f));

  level.EndWithDefeat();
  // None of these belongs to the defeat's screen, so the wallet keeps the 125 coins of the defeat
  // and the next level stays closed.
  for (const char* name : {"LVL_Victory_MoreCoins", "LVL_Draw_SkipLevel", "Coins"}) Reward(name);
  EXPECT_EQ(Wallet().CashCoins(), 125);
  EXPECT_EQ(StateOf("002_0"), -2);

  Reward("LVL_Defeat_SkipLevel");
  // A repeat must change nothing. One skip pays 125 coins more and opens 002_0; a second would
  // open 003_0 as well.
  Reward("LVL_Defeat_SkipLevel");
  EXPECT_EQ(Wallet().CashCoins(), 250);
  EXPECT_EQ(std::tuple(StateOf("001_0"), StateOf("002_0"), StateOf("003_0")), std::tuple(-1, -1, -2));
}

TEST_F(LevelScreens, ADrawPaysByPlaceAndNothingExtraWithoutOne) {
  const struct {
    // The human is the first of the four. Equal values share the better place, so 40 against 20
    // and 40 is first. A human with 0 has no place, whatever the others hold, and gets just the
    // 250 coins that a draw pays here without one.
    std::array<float, 4> capability;
    const char* place;
    int coins;
  } cases[] = {{{30, 50, 20, 0}, "Place: 2nd", 750},
               {{40, 20, 40, 0}, "Place: 1st", 1000},
               {{0, 50, 20, 0}, "Place: -", 250},
               {{0, 0, 0, 0}, "Place: -", 250}};
  for (const auto& [capability, place, coins] : cases) {
    StartBattle();
    // Gives each player a share and adds the same amount to the level's total in one expression,
    // so that the two can't drift apart.
    for (int id = 1; id <= 4; ++id) level.currentCapability += level.Player(id).currentCapability = capability[id - 1];
    const int before = Wallet().CashCoins();
    level.EndWithDraw();
    EXPECT_EQ(Wallet().CashCoins() - before, coins);
    Settle(3);
    EXPECT_THAT(ui::VisibleTexts(), Contains(place));
  }
}

TEST_F(LevelScreens, ADefeatShowsItsWholeSecondsAndASkullForEachLevelOfDanger) {
  // The danger rises a level for every six points or so of the enemy's skill.
  for (const auto& [enemySkill, skulls] : {std::pair(0, 1), {10, 2}, {16, 3}, {20, 4}, {100, 5}}) {
    StartBattle();
    // Set after the start, so it is the end of the battle that works out the danger.
    level.Head()->enemy0Skill = enemySkill;
    // The fraction is cut off and not rounded: 125.9 seconds are shown as 02:05.
    level.Time = 125.9f;
    level.EndWithDefeat();
    Settle(4);
    EXPECT_THAT(ui::VisibleTexts(), Contains("Time: 02:05"));
    int played = 0;
    // A skull that hasn't been played is still there but transparent, so the alpha tells them
    // apart.
    for (const auto& skull : World::FindActive<PanelController_Defeat>()->spriteSkulls) played += skull->color.a > 0;
    EXPECT_EQ(played, skulls) << enemySkill;
  }
}

TEST_F(LevelScreens, AResultOutlastsTheBackKey) {
  WinAt(100);
  Strike(Key::Escape);
  Settle();
  // A no to the exit question leads back to the result, which must not have been closed beneath
  // it.
  Press("buttonReject");
  Settle();
  EXPECT_EQ(Layout(), Singleplayer_Level_Victory);

  Strike(Key::Escape);
  Settle();
  ASSERT_EQ(Layout(), Common_DialogBox);
  // Pressed while the question is open, the key answers no and doesn't ask again.
  Strike(Key::Escape);
  Settle();
  EXPECT_EQ(Layout(), Singleplayer_Level_Victory) << "the key itself dismisses the question";
}

TEST_F(LevelScreens, OnlyTheVisitToTheMapAfterAVictoryOffersAFreeSpinAndOnlyItsButtonSpins) {
  // The offer is judged by whether the map's button can be tapped at this moment.
  const auto isOffered = [] { return ui::FindTapPoint("buttonSlots").pixel.has_value(); };
  // Shows the machine directly, without its button, and waits long enough for a spin to pay.
  // Changed coins would mean that the visit alone had started one.
  const auto spinsOnReturn = [this] {
    const int coins = Wallet().CashCoins();
    Manager_Layouts::Instance().Show(Common_Slots);
    Settle(8);
    Manager_Layouts::Instance().Show(Singleplayer_Campaign_Levels);
    Settle();
    return Wallet().CashCoins() != coins;
  };
  Scenes::Open(kSceneCampaign);
  Settle(2);
  EXPECT_FALSE(isOffered()) << "on a first visit";
  EXPECT_FALSE(spinsOnReturn());

  using Battle = Zelt::ModelBody_Level;
  const struct {
    const char* outcome;
    // The battle is handed in because plain function pointers can't hold a capturing lambda.
    void (*end)(Battle&);
    bool isOffered;
  } cases[] = {{"defeat", [](Battle& battle) { battle.EndWithDefeat(); }, false},
               {"victory", [](Battle& battle) { battle.EndWithVictory(); }, true},
               {"draw", [](Battle& battle) { battle.EndWithDraw(); }, false},
               {"victory, a restart and a defeat",
                [](Battle& battle) {
                  battle.EndWithVictory();
                  Settle(3);
                  // The restart gives the offer of the victory up, so the defeat that follows
                  // leads back to a map without it.
                  Press("buttonPrev");
                  Press("buttonNext");
                  battle.EndWithDefeat();
                },
                false}};
  for (const auto& [outcome, end, offers] : cases) {
    StartBattle();
    end(level);
    Settle(3);
    Press("buttonNext");
    Settle(2);
    EXPECT_EQ(isOffered(), offers) << "after a " << outcome;
  }

  WinAt(100);
  Settle(3);
  Press("buttonNext");
  Settle(2);
  const int coins = Wallet().CashCoins();
  Press("buttonSlots");
  EXPECT_EQ(Layout(), Common_Slots);
  EXPECT_FALSE(isOffered()) << "once used";
  // Stops at the first change of the coins. The limit of ten seconds turns a spin that doesn't pay
  // into a failed check instead of an endless loop.
  for (float waited = 0; Wallet().CashCoins() == coins && waited < 10; waited += kFrame) RunFrames();
  EXPECT_GT(Wallet().CashCoins(), coins);
  EXPECT_THAT(ui::VisibleTexts(), Contains(HasSubstr("Free spin: ")));
  EXPECT_FALSE(spinsOnReturn()) << "after the payout";

  Scenes::Open(kSceneGame);
  Settle(2);
  // The map is opened again without a battle in between, so nothing new has been won to offer a
  // spin for.
  Scenes::Open(kSceneCampaign);
  Settle(2);
  EXPECT_FALSE(isOffered()) << "on a return from the factions";
}

TEST_F(LevelScreens, ASavedCurrentLevelIsPlayedOnlyWhenOpenAndElseTheCampaignsDefaultIs) {
  const struct {
    const char* campaign;
    std::string name;
    // Left empty where the save holds no state for the level, which then counts as it does in a
    // new game.
    std::optional<std::int64_t> state;
    const char* played;
    const char* logged;
  } cases[] = {// A missing level, another campaign's, a faction's name, and none.
               {"0xx", "Nowhere", {}, "001_0", "names no"},
               {"0xx", "101_0", {}, "001_0", "names no"},
               {"0xx", "Barbarians", {}, "001_0", "names no"},
               {"0xx", "", {}, "001_0", "names no"},
               // Levels that a new save hasn't opened: the last of the large campaign, and one whose way is unwon.
               {"1xx", "120_1", {}, "101_0", "which isn't open"},
               {"0xx", "003_0", {}, "001_0", "which isn't open"},
               // An open level and a won one are played.
               {"0xx", "002_0", -1, "002_0", nullptr},
               {"0xx", "003_0", 2, "003_0", nullptr}};
  for (const auto& [campaignName, name, state, played, logged] : cases) {
    const std::string label = fmt::format("{} in {}", name, campaignName);
    const LogCapture log;
    // As a save would hold them.
    Vesk::ModelBody_Faction::Body().currentCampaignName.SetValue(campaignName);
    const std::string path = SavedCampaign(campaignName);
    // Written past the campaign's own fields, straight into the save, so that the name is checked
    // when the campaign reads it and not when it is set.
    VeskPrefs::SetValue(path + "CurrentLevelName", name);
    if (state) VeskPrefs::SetValue(fmt::format("{}Level<{}>:State", path, name), *state);
    Scenes::Open(kSceneCampaign);
    Settle(3);
    EXPECT_TRUE(ui::FindTapPoint(std::string(played) + "/buttonPlay").pixel) << label << ": the map selects it";
    Press("PanelController_Navigator/buttonPlay");
    Settle(2);
    ASSERT_EQ(Scenes::ActiveName(), kSceneLevel) << label;
    // Falling back must still give a level that is loaded and accepted, and not merely one with
    // the right name.
    EXPECT_TRUE(level.IsLoaded() && !level.IsRefused()) << label;
    EXPECT_EQ(level.HostName(), played) << label;
    Press("buttonNext");
    EXPECT_EQ(Layout(), Singleplayer_Level_Battle) << label;
    // Where no message is expected, " is used" stands in for the wording of the fallback messages,
    // and it must not turn up at all.
    EXPECT_EQ(log.Count(logged ? logged : " is used"), logged ? 1 : 0) << label;
  }
}

TEST_F(LevelScreens, TheExitQuestionAskedAsTheMachineOpensLeavesItsFreeSpinToCome) {
  const struct {
    const char* answer;
    // Both ways of saying no have to leave the spin alive: the key, which dismisses the question,
    // and its button.
    void (*give)();
  } answers[] = {{"the key", [] { Strike(Key::Escape); }}, {"the button", [] { Testing::Tap("buttonReject"); }}};
  for (const auto& [answer, give] : answers) {
    WinAt(100);
    Settle(3);
    Press("buttonNext");
    Settle(2);
    const int coins = Wallet().CashCoins();
    Testing::Tap("buttonSlots");
    // Struck without settling after the tap, so the question arrives while the switch to the
    // machine is still under way.
    Strike(Key::Escape);
    // The next layout is asked for, since the current one hasn't changed yet.
    ASSERT_EQ(Manager_Layouts::Instance().NextLayout(), Common_DialogBox) << "while the map still hides";
    Settle();
    give();
    // The spin has to come without another tap, once the question is out of the way.
    for (float waited = 0; Wallet().CashCoins() == coins && waited < 10; waited += kFrame) RunFrames();
    EXPECT_GT(Wallet().CashCoins(), coins) << "after a No by " << answer;
  }
}

TEST_F(LevelScreens, AFreeSpinWhoseSwitchAnotherButtonOvertakesStaysOnOffer) {
  const auto isOffered = [] { return ui::FindTapPoint("buttonSlots").pixel.has_value(); };
  WinAt(100);
  Settle(3);
  Press("buttonNext");
  Settle(2);
  const int coins = Wallet().CashCoins();
  for (const char* button : {"buttonBasicSkills", "buttonMessages", "buttonPlay", "buttonPlayerSettings"}) {
    // The gaps place the second tap at once, and then a little further into the switch that the
    // first one began.
    for (const int framesBetween : {0, 2, 5}) {
      const std::string label = fmt::format("{} {} frames after", button, framesBetween);
      Tap("buttonSlots");
      RunFrames(framesBetween);
      Tap(button);
      Settle(2);
      EXPECT_NE(Layout(), Common_Slots) << label;
      // buttonPlay leads to the briefing in another scene, and its way back is buttonPrev. The
      // other three open over the map and are closed there.
      Press(Scenes::ActiveName() == kSceneLevel ? "buttonPrev" : "buttonClose");
      Settle(2);
      ASSERT_EQ(Layout(), Singleplayer_Campaign_Levels) << label;
      ASSERT_TRUE(isOffered()) << label;
      // The overtaken tap must neither pay nor use the spin up. The same offer goes through all
      // twelve rounds and is spun at the end.
      EXPECT_EQ(Wallet().CashCoins(), coins) << label;
    }
  }
  Press("buttonSlots");
  EXPECT_EQ(Layout(), Common_Slots);
  Settle(8);
  EXPECT_GT(Wallet().CashCoins(), coins);
  EXPECT_FALSE(isOffered()) << "once spun";
}

TEST_F(LevelScreens, AFreeSpinLeftForLaterWaitsUntilTheNextBattleBegins) {
  const auto isOffered = [] { return ui::FindTapPoint("buttonSlots").pixel.has_value(); };
  const struct {
    const char* detour;
    void (*take)(Zelt::ModelBody_Level&);
    // Walking away keeps the offer, and so does a briefing that is left again. A battle that has
    // begun ends it.
    bool keeps;
  } detours[] = {
      {"the factions and Play", [](Zelt::ModelBody_Level&) { Press("buttonPrev"), Press("buttonPlay"); }, true},
      {"a briefing", [](Zelt::ModelBody_Level&) { Press("buttonPlay"), Press("buttonPrev"); }, true},
      {"a lost battle",
       [](Zelt::ModelBody_Level& battle) {
         Press("buttonPlay");
         // This press starts the battle, and it is the one step that the briefing's detour lacks.
         Press("buttonNext");
         battle.EndWithDefeat();
         Settle(3);
         Press("buttonNext");
       },
       false}};
  WinAt(100);
  Settle(3);
  Press("buttonNext");
  Settle(2);
  // The detours share one offer, so the one that loses it has to stay last.
  for (const auto& [detour, take, keeps] : detours) {
    take(level);
    Settle(2);
    ASSERT_EQ(Layout(), Singleplayer_Campaign_Levels) << detour;
    EXPECT_EQ(isOffered(), keeps) << "after " << detour;
  }
}

TEST_F(LevelScreens, AQuestionOverTheSlotsStaysUntilAnsweredAndTheWalletComesBackWithTheMachine) {
  WinAt(100);
  Settle(3);
  Press("buttonNext");
  Settle(2);
  Press("buttonSlots");
  // Asks while the machine is already spinning. The eight seconds that follow let the spin pay
  // beneath the question, which has to stay open all the same.
  Strike(Key::Escape);
  Settle(8);
  EXPECT_EQ(Layout(), Common_DialogBox) << "the spin paid beneath the question";

  Press("buttonReject");
  EXPECT_EQ(Layout(), Common_Slots);
  // The wallet's line is built from the amounts after the payout, so a label that kept the earlier
  // ones would fail.
  EXPECT_THAT(ui::VisibleTexts(), Contains(fmt::format("{}[Currency_Coins]\n{}[Currency_Stars]", Wallet().CashCoins(),
                                                       Wallet().CashStars())));
  // The machine closes by itself, but its wait counts from the answer. Counted from the payout, it
  // would have been over long ago.
  Settle(2);
  EXPECT_EQ(Layout(), Singleplayer_Campaign_Levels) << "two seconds after the answer";
}

TEST_F(LevelScreens, ALevelThatCannotBePlayedSaysSoAndLeadsBackToTheMap) {
  // Well-formed JSON, so the file is read, and it is the check of its node 0 that refuses the
  // level.
  const std::string damaged = R"({"Node": {"ID": 0}})";
  // An empty list means that the notice is acknowledged by its button instead of a key.
  const std::vector<Key> accept, dismiss = {Key::Escape, Key::Escape};
  // Each row damages one more file, so that at last neither the level named nor the campaign's default can be played.
  const struct {
    const char* name;
    std::string reason;
    // Refers to the two lists above, which therefore have to outlive the table.
    const std::vector<Key>& keys;
    // A row without a file adds no damage, but what earlier rows wrote stays in place.
    std::string file, text;
  } cases[] = {{"002_0", "Hosts/Level/002_0: node 0", accept, "Hosts/Level/002_0.json", damaged},
               {"002_0", "Hosts/Level/002_0: node 0", dismiss},
               {"Nowhere", "Hosts/Level/001_0: node 0", dismiss, "Hosts/Level/001_0.json", damaged},
               {"Nowhere", "no level \"Nowhere\"", dismiss, "Hosts/Campaign/0xx.json",
                R"({"CurrentLevelName": "Ghost", "ModelHead_Level": {"Name": "001_0", "State": -1}})"}};
  // Only an open level is played, so the damaged one has been opened.
  VeskPrefs::SetValue(SavedCampaign("0xx") + "Level<002_0>:State", std::int64_t{-1});
  // The order matters. "002_0" is damaged first; then "Nowhere" falls back to 001_0, which its own
  // row has just damaged; at last the campaign itself names a default that doesn't exist, and the
  // message speaks of the level that was asked for.
  for (const auto& [name, reason, keys, file, text] : cases) {
    if (!file.empty()) WriteResource(file, text);
    // So that the campaign reads its file again.
    ModelHandler_Campaign::Instance().NeedUnload = true;
    const std::string label = fmt::format("{} after {} keys", name, keys.size());
    const LogCapture log;
    campaign.currentLevelName.SetValue(name);
    OpenScene();
    EXPECT_EQ(log.Count(reason), 1) << label;
    EXPECT_THAT(ui::VisibleTexts(), Contains(HasSubstr("missing or damaged"))) << label;
    // A notice, which asks nothing and is acknowledged.
    EXPECT_THAT(ui::VisibleTexts(), AllOf(Contains("OK"), Not(Contains(HasSubstr("?"))))) << label;
    if (keys.empty()) Tap("buttonAccept");
    bool briefed = false;
    for (const Key key : keys) {
      Strike(key);
      // Looks after each frame and not just at the end, since a briefing that flashes up and goes
      // again would otherwise pass unseen. The second key meets whatever the first one has left.
      for (int frame = 0; frame < 30; ++frame, RunFrames()) {
        briefed |= ui::FindTapPoint("PanelController_Briefing/buttonNext").pixel.has_value();
      }
    }
    Settle(2);
    EXPECT_FALSE(briefed) << label;
    EXPECT_EQ(Scenes::ActiveName(), kSceneCampaign) << label;
  }
}

TEST_F(LevelScreens, ATutorialStepPausesTheBattleAndShowsOnce) {
  StartBattle();
  auto& tutorial = *World::FindActive<PanelController_Tutorial>();
  tutorial.RunTutorial("Send");
  Settle(0.9f);
  EXPECT_TRUE(level.IsPause);
  EXPECT_THAT(ui::VisibleTexts(), Contains(game.GetTutorialByName("Send")->DescriptionText));
  EXPECT_TRUE(tutorial.fxMove->IsAlive());

  Press("buttonClose");
  // Marks the step as done without showing it.
  tutorial.SkipTutorial("TapOwn");
  // A step already shown, one that was skipped and one that doesn't exist all leave the battle
  // running.
  for (const char* name : {"Send", "TapOwn", "Unknown"}) tutorial.RunTutorial(name);
  EXPECT_FALSE(level.IsPause);
  tutorial.ResetTutorial("Send");
  tutorial.RunTutorial("Send");
  // Holds with no frame in between, so RunTutorial itself sets the pause. The step can be shown
  // again because of the reset.
  EXPECT_TRUE(level.IsPause);
}

TEST(CountingWidgets, NumbersRiseTogetherAndStopAtTheirOwnValues) {
  Object& root = Object::Create("Widgets");
  const auto label = [&root]() -> ui::Label& { return root.CreateChild("Label").Add<ui::Label>(); };
  auto& score = root.Add<Item_LevelEnd_Score>();
  score.labelNewScore = label();
  score.labelOldScore = label();
  auto& standings = root.Add<Item_StandingsPlayers>();
  standings.labelResult = label();
  for (auto& slider : standings.sliderPlayers) {
    slider = root.CreateChild("Bar").Add<ui::ProgressBar>();
    slider->foreground = slider->Owner().Add<ui::SpriteWidget>();
  }
  score.Play(120, 80, 1);
  // Players two and three tie at 30, and the first of them is named the winner. The bars are
  // measured against the best, so 15 of 30 fills half, and the last player's negative value does
  // no harm to that.
  standings.Play(15, 30, 30, -5, 1);

  World::Step(0.25f);
  // Both numbers climb towards 120 at the same pace: a quarter of the second gives 120 * 0.25 =
  // 30. The older score then stops at its own 80 while the new one goes on.
  EXPECT_EQ(score.labelOldScore->Text(), "Previous best: 30");
  RunSeconds(1);
  EXPECT_EQ(score.labelNewScore->Text(), "New best score: 120");
  EXPECT_EQ(score.labelOldScore->Text(), "Previous best: 80");
  EXPECT_EQ(standings.labelResult->Text(), "Player 2 wins!");
  EXPECT_EQ(standings.sliderPlayers[0]->Value(), 0.5f);
}

// Each run of the game is a process of its own, which starts the scene itself.
class EndedGames : public LevelScreens {
 protected:
  // Empty, so that the process of the test opens no scene. The runs call LevelScreens::SetUp by
  // its full name instead.
  void SetUp() override {}

  /// What the save holds of a spin.
  struct Ledger {
    // Kept apart from the credit, so that the charge and the payout can each be checked. In a
    // balance the one could hide the other.
    std::int64_t debit = 0;
    std::int64_t credit = 0;
    bool holdsFreeSpin = false;
  };
  static Ledger Read() {
    const auto& game = Wallet();
    return {game.debitCoins.WideValue(), game.creditCoins.WideValue(), FreeSpin::IsHeld()};
  }
};

TEST_F(EndedGames, ASpinCutShortByTheEndOfTheGameIsChargedWithItsPayoutOrNotAtAll) {
  enum class Spin { kNone, kFree, kPaid };
  const auto ask = [] {
    Strike(Key::Escape);
    // Gives the question time to open before its yes is tapped.
    RunFrames(15);
    Tap("buttonAccept");
    ASSERT_TRUE(Application::IsQuitRequested());
    Application::Shutdown();
  };
  const auto terminate = [] {
    // Has to come before the signal is raised. Without a handler SIGTERM would end the process on
    // the spot, with no shutdown.
    Application::QuitOnSignals();
    std::raise(SIGTERM);
    ASSERT_TRUE(Application::IsQuitRequested());
    Application::Shutdown();
  };
  // No shutdown follows. What the save holds is what losing the focus wrote.
  const auto loseFocusAndDie = [] { Application::SetFocused(false); };
  // Neither the focus nor a shutdown gives the game a chance to save, so the spin has to be lost
  // as a whole.
  const auto die = [] { RunFrames(2); };
  // Only the cloud has the payout then.
  const auto dieAfterThePayout = [] { RunSeconds(5); };
  const struct {
    Spin spin;
    const char* ending;
    void (*end)();
    // True if the save must hold both the charge and the payout, false if it must hold neither. A
    // charge without its payout fits no case.
    bool isSettled;
  } cases[] = {{Spin::kNone, "Yes to the exit question", ask, false},
               {Spin::kFree, "Yes to the exit question", ask, true},
               {Spin::kPaid, "Yes to the exit question", ask, true},
               {Spin::kPaid, "SIGTERM", terminate, true},
               {Spin::kFree, "a kill after a lost focus", loseFocusAndDie, true},
               {Spin::kFree, "a kill after the payout", dieAfterThePayout, true},
               {Spin::kPaid, "a kill", die, false},
               {Spin::kFree, "a kill", die, false}};
  for (const auto& [spin, ending, end, isSettled] : cases) {
    constexpr const char* kSpinNames[] = {"no", "a free", "a paid"};
    const std::string label = fmt::format("{} spin, {}", kSpinNames[static_cast<int>(spin)], ending);
    // The run's memory is its own, so the ledger it reads comes back through a pipe. It holds
    // plain numbers and can be sent as bytes.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    Testing::EarlierRun([&] {
      LevelScreens::SetUp();
      WinAt(100);
      Settle(3);
      Press("buttonNext");
      Settle(2);
      // The victory's free spin has to be used up first. The spin under test is then started from
      // the machine itself and costs coins.
      if (spin == Spin::kPaid) {
        const int coins = Wallet().CashCoins();
        Tap("buttonSlots");
        for (float waited = 0; Wallet().CashCoins() == coins && waited < 10; waited += kFrame) RunFrames();
      }
      // So that a kill loses only the spin.
      Application::SetFocused(false);
      Application::SetFocused(true);
      // Read after the save has been written, so that it is what the next run finds if the spin is
      // lost.
      const Ledger before = Read();
      ASSERT_EQ(::write(channel[1], &before, sizeof before), static_cast<ssize_t>(sizeof before));
      if (spin != Spin::kNone) {
        Tap(spin == Spin::kPaid ? "buttonSpin" : "buttonSlots");
        RunSeconds(1);
        // Makes sure that the ending strikes a running spin; on a machine that had already closed,
        // the case would prove nothing.
        ASSERT_EQ(Layout(), Common_Slots) << label << ": the spin is under way";
      }
      end();
    });
    Ledger before;
    // The bytes stay in the pipe after the run that wrote them has ended.
    ASSERT_EQ(::read(channel[0], &before, sizeof before), static_cast<ssize_t>(sizeof before));
    ::close(channel[0]);
    ::close(channel[1]);

    // A second run over the same save, which sees just what the first one left behind.
    Testing::EarlierRun([&] {
      LevelScreens::SetUp();
      // Long enough for the cloud to give back what it had taken.
      Settle(3);
      EXPECT_TRUE(Vesk::IService_Firebase::Instance().IsSynced());
      const Ledger after = Read();
      // A paid spin costs 200 coins, a free one nothing.
      const int charge = spin == Spin::kPaid ? 200 : 0;
      if (isSettled) {
        EXPECT_EQ(after.debit, before.debit + charge) << label;
        // The size of the payout is left to chance, so it is enough that the credit has grown.
        EXPECT_GT(after.credit, before.credit) << label << ": the payout";
        EXPECT_FALSE(after.holdsFreeSpin) << label;
      } else {
        // An unsettled spin leaves no trace: neither charge nor payout, and a free spin is still
        // held.
        EXPECT_EQ(std::tuple(after.debit, after.credit, after.holdsFreeSpin),
                  std::tuple(before.debit, before.credit, before.holdsFreeSpin))
            << label;
      }
      Scenes::Open(kSceneCampaign);
      Settle(2);
      // The offer returns where the free spin was lost with the game or not used at all. A paid
      // case has used it up before, and a settled one has spent it.
      const bool keepsFreeSpin = spin != Spin::kPaid && !isSettled;
      EXPECT_EQ(ui::FindTapPoint("buttonSlots").pixel.has_value(), keepsFreeSpin) << label << ": the offer";
    });
  }
}

}  // namespace
}  // namespace Kelvane::Fenwar2::Singleplayer::Level
