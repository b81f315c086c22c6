/*
 * Checks what a single building does in a tick, under a hit, on a tap and as a tower. The tests
 * set the exact state on the live building after Start(), then call SyncUpdate(), Defence() or a
 * tap directly, so that no march or passing time blurs the result. The tables reload the level for
 * each row, which keeps charges, owners and counters of one row out of the next.
 */
#include "tests/engine/Battle.h"

namespace Kelvane::Zelt {
namespace {

using testing::ElementsAre;
using Buildings = Battle;

TEST_F(Buildings, ATickGrowsChargesDrainsAndSettlesTheLevel) {
  struct State {
    int level;
    float population, charge;
  };
  // The charges follow from a cost of 5 times the level. From level 1, 16 pays 5 and 10 and leaves
  // 1 at level 3. At level 3, -1 gets that level's 15 back and leaves 14 at level 2. Of the 20
  // above a full 10, a tenth drains.
  const struct {
    const char* claim;
    int owner;
    const char* kind;
    State before, after;
  } cases[] = {
      {"it grows", 1, "Town", {1, 4, 0}, {1, 4.5f, 0}},
      {"the tick that fills it also charges", 1, "Town", {1, 9.5f, 0}, {1, 10, 0.5f}},
      {"fractions above full don't drain", 1, "Town", {1, 10.4f, 0}, {1, 10.4f, 0.5f}},
      {"a neutral one never charges", 0, "Town", {1, 10, 0}, {1, 10, 0}},
      {"a tower doesn't grow", 1, "Cannon", {1, 4, 0}, {1, 4, 0}},
      {"the excess drains into charge", 1, "Cannon", {1, 30, 0}, {1, 28, 2}},
      {"charge buys several levels", 1, "Cannon", {1, 5, 16}, {3, 5, 1}},
      {"the top level burns it", 1, "Cannon", {5, 5, 26}, {5, 5, 1}},
      {"a level-down refunds the higher cost", 1, "Cannon", {3, 5, -1}, {2, 5, 14}},
      {"level 1 is the floor", 1, "Cannon", {1, 5, -3}, {1, 5, 2}},
      // Far past the float's whole numbers, where one cost at a time would round away or never end.
      {"the top level burns a huge charge in whole costs", 1, "Cannon", {5, 5, 1e8f}, {5, 5, 0}},
      {"level 1 repays a huge debt in whole costs", 1, "Cannon", {1, 5, -99'999'992}, {1, 5, 3}},
  };
  for (const auto& [claim, owner, kind, before, after] : cases) {
    SCOPED_TRACE(claim);
    // The second building gives the level a side when the first is neutral.
    SketchRow({{owner, kind, before.level}, {2}});
    Start();
    // Set after the start, as a sketched population is a whole number and a plot has no charge.
    At(0).CurrentPopulation = before.population;
    At(0).chargeUpgrade = before.charge;
    int changes = 0;
    At(0).changedLevel.AddListener([&](Building&) { ++changes; });
    At(0).SyncUpdate();
    EXPECT_EQ(At(0).level, after.level);
    EXPECT_FLOAT_EQ(At(0).CurrentPopulation, after.population);
    EXPECT_FLOAT_EQ(At(0).chargeUpgrade, after.charge);
    EXPECT_EQ(changes, std::abs(after.level - before.level));
    // Only levels gained count as upgrades, while the event above fires for losses too.
    EXPECT_EQ(level.Player(owner).counterDoneUpgrades_All, std::max(0, after.level - before.level));
  }
}

TEST_F(Buildings, AHitTakesTheGarrisonThenTheReserveAndOverkillBecomesTheNewGarrison) {
  // A Town's unit hits for 1, a Forge's for 2, and a Fort halves the hit. From 0.3 with 2 in
  // reserve, the hit takes the 0.3 and then 0.7 of the reserve, leaving 1.3. With no reserve, 0.4
  // falls and the remaining 0.6 becomes the garrison. A hit that takes exactly the last unit
  // captures too.
  const struct {
    const char* attacker;
    const char* defender;
    float population, reserve;
    int ownerAfter;
    float populationAfter, reserveAfter;
  } cases[] = {{"Town", "Town", 5, 0, 2, 4, 0},       {"Forge", "Town", 5, 0, 2, 3, 0},
               {"Town", "Fort", 5, 0, 2, 4.5f, 0},    {"Town", "Town", 0.3f, 2, 2, 0, 1.3f},
               {"Town", "Town", 0, 2, 2, 0, 1},       {"Town", "Town", 0, 0, 1, 0, 0},
               {"Town", "Town", 0.4f, 0, 1, 0.6f, 0}, {"Town", "Town", 1, 0, 1, 0, 0}};
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    SketchRow({{1, each.attacker}, {2, each.defender}});
    Start();
    At(1).CurrentPopulation = each.population;
    At(1).ReservePopulation = each.reserve;
    At(1).Defence(Launch(0, 1));
    EXPECT_EQ(At(1).playerID, each.ownerAfter);
    EXPECT_FLOAT_EQ(At(1).CurrentPopulation, each.populationAfter);
    EXPECT_FLOAT_EQ(At(1).ReservePopulation, each.reserveAfter);
  }
}

TEST_F(Buildings, ACaptureIsCountedAtTheOldLevelThenResetsAndDeselects) {
  SketchRow({{2, "Stable"}, {1, "Forge", 3, 1}});
  Start();
  level.AddSelectedBuilding(At(1));
  At(1).hateFactor[3] = 4;
  At(1).Defence(Launch(0, 1));

  const Side& loser = level.Player(1);
  const Side& winner = level.Player(2);
  // The one hit costs each side a unit, so each side has both a kill and a loss. The Level3
  // counters hold only if the capture is counted before the level drops to 1.
  EXPECT_THAT(
      (std::array{loser.counterLostBuildings_Level3, loser.counterLostBuildings_Smithy,
                  loser.counterKilledUnits_Defense, loser.counterKilledUnits_Speedy, loser.counterLostUnits_Defense,
                  loser.counterLostUnits_Strong, winner.counterCapturedBuildings_Level3,
                  winner.counterCapturedBuildings_Smithy, winner.counterKilledUnits_Capture,
                  winner.counterKilledUnits_Strong, winner.counterLostUnits_Capture, winner.counterLostUnits_Speedy}),
      testing::Each(1));
  EXPECT_EQ(At(1).level, 1);
  EXPECT_EQ(At(1).color, level.Color32Values[2]);
  EXPECT_EQ(At(1).hateFactor[3], 0);
  EXPECT_EQ(At(0).hateFactor[1], 1);
  EXPECT_EQ(At(1).stupFactor[2], 6);
  EXPECT_FALSE(At(1).Selected());
  EXPECT_TRUE(level._selectedBuildings.empty());
}

TEST_F(Buildings, TapsNudgePopulationAndCharge) {
  const struct {
    // A gain stops at the full 10 and turns into charge. A loss leaves an exact 0 alone, but 0.25
    // goes down to -0.25 and takes 0.5 of the charge.
    void (Building::*tap)();
    float population, populationAfter, chargeAfter;
  } cases[] = {{&Building::ClickGain, 4, 4.5f, 0},   {&Building::ClickGain, 9.5f, 10, 0.5f},
               {&Building::ClickGain, 12, 12, 0.5f}, {&Building::ClickLoss, 4, 3.5f, 0},
               {&Building::ClickLoss, 0, 0, 0},      {&Building::ClickLoss, 0.25f, -0.25f, -0.5f}};
  SketchRow({{1}});
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    // Reloads the same sketch, so that the charge of the row before is gone.
    Start();
    At(0).CurrentPopulation = each.population;
    (At(0).*each.tap)();
    EXPECT_EQ(At(0).CurrentPopulation, each.populationAfter);
    EXPECT_EQ(At(0).chargeUpgrade, each.chargeAfter);
  }
}

TEST_F(Buildings, ATowerShootsTheNearestEnemyInRangeAndWastesWhatFindsNone) {
  SketchRow({{1}, {2, "Cannon"}, {2}});
  Start();
  level.Player(1).UnitArmorBasic = 1.5f;
  // The unit at 401 is the nearest to the tower at 400 but on its own side. Those at 350 and 300
  // are shot in that order, and the one at 290, 110 away, is left.
  Launch(2, 1).position = {401, 0};
  Launch(0, 1).position = {290, 0};
  Launch(0, 1).position = {300, 0};
  Launch(0, 1).position = {350, 0};
  std::vector<float> shots;
  At(1).shot.AddListener([&](Vec2 point) { shots.push_back(point.x); });

  // The tick adds 0.5 to make 1.3. Armour of 1.5 raises the price of a hit from 0.3 to 0.45, so
  // two hits leave 0.4, and a wasted shot leaves 0.1.
  At(1).chargeAction = 0.8f;
  At(1).SyncUpdate();

  EXPECT_THAT(shots, ElementsAre(350, 300));
  EXPECT_NEAR(At(1).chargeAction, 1.3f - 2 * 0.45f - 0.3f, 1e-5f);
  EXPECT_EQ(At(1).hateFactor[1], 2);
  EXPECT_EQ(level.Player(2).counterKilledUnits_Crusade, 2);
  EXPECT_EQ(level.Player(1).counterLostUnits_Crusade, 2);
  EXPECT_EQ(level._units.size(), 2u);
  EXPECT_EQ(level._decors.begin()->color, level.Color32Values[1]);
}

TEST_F(Buildings, ATowerWithNobodyInRangeWastesAnyChargeAtOnceInWholeShots) {
  SketchRow({{1}, {2, "Cannon"}});
  Start();
  // With an exact 0.3 the remainder would be 0.3. The nearest float is about 1.2e-8 larger, which
  // over 3,333,334 shots takes off another 0.04.
  At(1).chargeAction = 1e6f;
  At(1).SyncUpdate();
  // 1,000,000.5 less 3,333,334 shots of 0.3 each.
  EXPECT_NEAR(At(1).chargeAction, 0.26026f, 1e-5f);
}

TEST_F(Buildings, ThreatsAreTheAwakeForeignSidesNextDoor) {
  const int centre = sketch.Building({0, 0}, 1);
  for (const int owner : {0, 1, 2, 2, 3}) sketch.Link({centre, sketch.Building({100, 50.0f * owner}, owner)});
  Start();
  Step();
  // Sides count, not buildings: side 2 is next door twice but adds one, side 3 adds the other, and
  // the neutral and the own neighbour add none.
  EXPECT_EQ(At(0)._underAttack, 2);
  EXPECT_TRUE(At(1).isUnderAttack());
  EXPECT_FALSE(At(2).isUnderAttack());
  // Buildings 3 and 4 stand on the same spot, and the first of them wins the tie.
  EXPECT_EQ(level.FindNearestBuilding({100, 101}), &At(3));
  EXPECT_EQ(level.FindNearestBuilding({-100, 0}), nullptr);
}

}  // namespace
}  // namespace Kelvane::Zelt
