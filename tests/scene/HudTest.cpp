/*
 * Drives the battle's screen by taps, drags, keys and buttons and checks what reaches the level. A
 * test starts the battle, acts through the screen, and then reads the shared level body, the
 * wallet or the panel's widgets. The human player's AI flag decides what a tap on a building
 * means: while it is set, taps only nudge, and once it is cleared they select buildings and send
 * armies.
 */
#include "scene/hud/Item_Building.h"
#include "scene/hud/PanelController_LevelUI.h"
#include "tests/scene/BattleScene.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum Layout_Name;

class Hud : public BattleScene {
 protected:
  static PanelController_LevelUI& Panel() { return *World::FindActive<PanelController_LevelUI>(); }

  /// Far enough apart in time not to be a double tap.
  void TapOn(Plot plot, int id = PointerEvent::kLeftButton) {
    TapAt(At(plot).position, id);
    Settle();
  }

  // Reduces each army to the IDs of its home and target. These match the Plot values, so a test
  // can write Pair(kHome, kEnemy).
  std::vector<std::pair<int, int>> Armies() const {
    std::vector<std::pair<int, int>> armies;
    for (const auto& army : level._armies) armies.emplace_back(army.home.ID, army.target.ID);
    return armies;
  }
};

TEST_F(Hud, TheBattleRunsOnlyOnItsOwnLayoutAndAtMostThreeStepsAFrame) {
  OpenScene();
  EXPECT_EQ(Layout(), Singleplayer_Level_Briefing);
  EXPECT_EQ(level.Time, 0);
  Press("buttonNext");
  // Five steps a frame are asked for and three are granted, so ten frames advance the clock by 30
  // steps.
  level.speed = 5;
  const float before = level.Time;
  RunFrames(10);
  EXPECT_NEAR(level.Time - before, 30 * kFrame, 1e-3f);

  Tap("buttonPause");
  const float paused = level.Time;
  Settle();
  // Leaving the pause this way asks first. A refusal returns to the navigator with the clock
  // untouched; the acceptance further down starts again from the briefing at time 0.
  Press("buttonNext");
  Press("buttonReject");
  EXPECT_EQ(Layout(), Singleplayer_Level_Navigator);
  EXPECT_EQ(level.Time, paused);

  Press("buttonNext");
  Press("buttonAccept");
  Settle();
  EXPECT_EQ(Layout(), Singleplayer_Level_Briefing);
  EXPECT_EQ(level.Time, 0);
}

TEST_F(Hud, InAutoplayTapsOnlyNudge) {
  StartBattle();
  for (const Plot plot : {kHome, kEnemy, kNeutral}) TapOn(plot);
  Drag(At(kSecondHome).position, At(kEnemy).position);
  // A tap adds half a unit to an own building, here 20 to 20.5. The neutral one keeps a mark
  // against player 1 instead, and the drag sends nobody.
  EXPECT_EQ(At(kHome).CurrentPopulation, 20.5f);
  EXPECT_EQ(At(kEnemy).CurrentPopulation, 39.5f);
  EXPECT_EQ(At(kNeutral).hateFactor[1], 1);
  EXPECT_THAT(Armies(), IsEmpty());
}

TEST_F(Hud, TheToggleAlwaysShowsTheModeInForce) {
  StartBattle();
  // Pairs the toggle's state with the absence of the AI. The two have to agree, also after a
  // question that was refused.
  const auto mode = [this] { return std::tuple(Panel().toggleRewind->IsOn(), !level.humanPlayer().AI); };
  Press("toggleRewind");
  Press("buttonReject");
  EXPECT_EQ(mode(), std::tuple(false, false));

  Press("toggleRewind");
  Strike(Key::Escape);
  Settle();
  Press("buttonReject");
  EXPECT_EQ(mode(), std::tuple(false, false));

  Press("toggleRewind");
  Press("buttonAccept");
  EXPECT_EQ(mode(), std::tuple(true, true));
  // Taking over needs a yes and sets the speed to 2. Handing back asks nothing and sets it to 3.
  EXPECT_EQ(level.speed, 2);

  Press("toggleRewind");
  EXPECT_EQ(mode(), std::tuple(false, false));
  EXPECT_EQ(level.speed, 3);
}

TEST_F(Hud, InExpertModeTapsSelectAndReleasesSend) {
  StartBattle();
  level.humanPlayer().AI = false;
  const auto& selected = level._selectedBuildings;

  TapOn(kHome);
  TapOn(kSecondHome);
  // A second tap takes the building out of the selection again, so just the other one is left.
  TapOn(kHome);
  EXPECT_THAT(selected, ElementsAre(&At(kSecondHome)));
  TapOn(kEnemy, PointerEvent::kRightButton);
  EXPECT_THAT(selected, IsEmpty());

  // The drag starts on empty ground and passes over both own buildings, which selects them. Its
  // release on the enemy sends an army from each and clears the selection.
  Drag(At(kHome).position - Vec2(60, 0), At(kEnemy).position);
  EXPECT_THAT(Armies(), ElementsAre(Pair(kHome, kEnemy), Pair(kSecondHome, kEnemy)));
  EXPECT_THAT(selected, IsEmpty());

  TapOn(kHome);
  // No pause follows this tap, so the next one makes it a double tap. That sends the selection to
  // an own building, where a single tap would have selected it.
  TapAt(At(kSecondHome).position);
  TapOn(kSecondHome);
  EXPECT_THAT(Armies(), ElementsAre(testing::_, testing::_, Pair(kHome, kSecondHome)));

  At(kHome).CurrentPopulation = 1;
  TapOn(kHome);
  TapOn(kNeutral);
  EXPECT_THAT(selected, ElementsAre(&At(kHome))) << "nobody left, so the selection stays";
  // A tap on empty ground clears the selection.
  TapAt({150, -150});
  EXPECT_THAT(selected, IsEmpty());
}

TEST_F(Hud, ThePauseStopsTapsButNeitherDragsNorReleases) {
  StartBattle();
  level.IsPause = true;
  TapOn(kHome);
  EXPECT_EQ(At(kHome).CurrentPopulation, 20);

  level.humanPlayer().AI = false;
  // The release on an own building sends nothing, so both stay selected. The paused tap that
  // follows must not take kHome out again.
  Drag(At(kHome).position, At(kSecondHome).position);
  TapOn(kHome);
  EXPECT_THAT(level._selectedBuildings, ElementsAre(&At(kHome), &At(kSecondHome)));
  Drag(At(kSecondHome).position, At(kEnemy).position);
  EXPECT_THAT(Armies(), ElementsAre(Pair(kHome, kEnemy), Pair(kSecondHome, kEnemy)));
}

TEST_F(Hud, ATapBelowThePriceChargesAndOneAboveItCasts) {
  StartBattle();
  float& energy = level.humanPlayer().extraSkillEnergy;
  auto& slot = level.playerExtraSkillSlots.at(0);
  // Too little for the skill, so the first press adds a small charge and lights the button up. The
  // second press casts, which leaves about 0.01 and puts the light out.
  energy = 0.33f;
  slot.timer = 4.9f;
  Press("buttonExtraSkill1");
  EXPECT_EQ(slot.counter, 0);
  EXPECT_TRUE(Panel().widgetExtraSkillEnergy->skills[0].vfxCharged->Owner().IsActive());
  Press("buttonExtraSkill1");
  EXPECT_NEAR(energy, 0.01f, 1e-5f);
  EXPECT_FALSE(Panel().widgetExtraSkillEnergy->skills[0].vfxCharged->Owner().IsActive());
  EXPECT_THAT(ui::VisibleTexts(), Contains("34"));
  EXPECT_EQ(game.GetAchievementByName("UseExtraSkills_All")->counter.Value(), 1);
}

TEST_F(Hud, EachButtonFindsItsOwnSkillWhenAnotherIsEmpty) {
  // Has to be emptied before the battle starts, since the slots are made then.
  Vesk::ModelBody_Faction::Body().activeMagicSkill1Name.SetValue("");
  StartBattle();
  auto& skills = Panel().widgetMagicSkillEnergy->skills;
  EXPECT_FALSE(skills[0].button->ButtonIsEnabled());
  level.humanPlayer().magicSkillEnergy = 1;
  Press("buttonMagicSkill2");
  // The second skill's widget is skills[1], but its slot is the level's first, because the empty
  // skill has none. The two indexes must not be used for each other.
  EXPECT_EQ(level.playerMagicSkillSlots.at(0).counter, 1);
  EXPECT_THAT((std::array{skills[0].label->IsEnabled(), skills[1].label->IsEnabled(), skills[2].label->IsEnabled()}),
              ElementsAre(false, true, false));
}

TEST_F(Hud, RefillsCostStarsThatTheDefeatsVideoRefundsOnce) {
  Wallet().creditStars.SetValue(5);
  StartBattle();
  EXPECT_FALSE(Panel().widgetMagicSkillEnergy->buttonFill->ButtonIsEnabled());
  Press("buttonFillExtraSkillEnergy");
  EXPECT_EQ(level.humanPlayer().extraSkillEnergy, 1);
  // The refill takes 3 of the 5 stars.
  EXPECT_EQ(Wallet().CashStars(), 2);
  EXPECT_FALSE(Panel().widgetExtraSkillEnergy->buttonFill->ButtonIsEnabled());

  level.EndWithDefeat();
  // The reward arrives twice and counts once: 2 + 3 = 5, and not 8.
  Reward("LVL_Defeat_RefundStars");
  Reward("LVL_Defeat_RefundStars");
  EXPECT_EQ(Wallet().CashStars(), 5);
}

TEST_F(Hud, OverlaysFollowTheirBuildingsAndLetGoOfThemOnUnload) {
  StartBattle();
  const auto overlays = Panel().itemBuildingList->GetAllInChildren<Item_Building>();
  const struct {
    Plot plot;
    // 29.9 is shown as 29 and isn't yet enough for an upgrade; 30 is. The enemy's 50 shows no
    // sign.
    float population;
    bool isUpgrading;
  } cases[] = {{kHome, 29.9f, false}, {kHome, 30, true}, {kNeutral, 10, false}, {kEnemy, 50, false}};
  for (const auto& [plot, population, isUpgrading] : cases) {
    At(plot).CurrentPopulation = population;
    // Writing the population directly tells no listener, so the change is announced by hand.
    At(plot).changedState.Dispatch(At(plot));
    EXPECT_EQ(overlays.at(plot)->labelPopulation->Text(), std::to_string(ToInt(population)));
    EXPECT_EQ(overlays.at(plot)->particleSystemUpgradeReady->IsPlaying(), isUpgrading);
  }

  // The buildings are gone after this. The tap and the button have nothing to check but that they
  // get by without them.
  level.Unload();
  TapAt({0, 0});
  Press("buttonExtraSkill1");
}

TEST_F(Hud, TheOutcomeReportsTheHumansStatistics) {
  StartBattle();
  level.humanPlayer().counterKilledUnits_Speedy = 3;
  level.humanPlayer().counterCapturedBuildings_Castle = 2;
  // Another player's losses, which must not reach the human's achievement: it stays at 0.
  level.Player(2).counterLostUnits_All = 9;
  level.EndWithDraw();
  const auto counted = [this](const char* name) { return game.GetAchievementByName(name)->counter.Value(); };
  EXPECT_THAT((std::array{counted("KillEnemyUnits_Runner"), counted("CaptureEnemyBuildings_FightersFortress"),
                          counted("LoseOwnUnits_All")}),
              ElementsAre(3, 2, 0));
}

}  // namespace
}  // namespace Kelvane::Fenwar2::Singleplayer::Level
