/*
 * Checks the computer player's decisions on small sketched maps, then plays whole battles on
 * random ones. The decision tests draw a sketch, let Prepare start it and bring its sums up to
 * date, then call one decision method of side 1 directly. The result is read from the wait that
 * the method returns and from Armies(), which pairs the source and target buildings. The random
 * battles run to an outcome, and FindFault inspects the shared level after each step.
 */
#include <cmath>
#include <map>

#include "tests/engine/Battle.h"

namespace Kelvane::Zelt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Computer : public Battle {
 protected:
  /// Starts the sketch, builds the sums that the checks read, and returns player 1.
  Side& Prepare() {
    Start();
    // Copied before SyncUpdate and written back after it, so that the checks see the populations
    // the sketch drew. The copy is read by building ID, which relies on IDs matching the order of
    // _buildings.
    const auto populations = [&] {
      std::vector<float> all;
      all.reserve(level._buildings.size());
      for (const Building* building : level._buildings) all.push_back(building->CurrentPopulation);
      return all;
    }();
    level.SyncUpdate();
    for (Building* building : level._buildings) building->CurrentPopulation = populations[building->ID];
    // Must follow the write-back, or the sums would describe other populations than the buildings
    // hold.
    level.StatUpdate();
    level.maxArmiesAttack = 5;
    return level.Player(1);
  }
};

// Nobody has any population here, so the building levels alone tell the sides apart, from 5
// against 1 down to 1 against 3.
TEST_F(Computer, ThePolicyFollowsTheSidesShareOfAllCapability) {
  const struct {
    int own, other;
    Side::Policy policy;
  } cases[] = {{5, 1, Side::Policy::Demolition},
               {3, 2, Side::Policy::Aggression},
               {2, 3, Side::Policy::Protection},
               {1, 3, Side::Policy::Escalation}};
  for (const auto& [own, other, policy] : cases) {
    SketchRow({{1, "Town", own, 0}, {2, "Town", other, 0}});
    Side& side = Prepare();
    side.timeOut = 0;
    side.AIDoThink();
    EXPECT_EQ(side.currentPolicy, policy);
    EXPECT_EQ(side.timeOut, 0.5f) << "an idle move waits a second, of which this tick is half";
  }
}

// Half of a building's population marches: 20 from building 1 and 15 from building 0 make 35
// against 10 defenders, a profit of 3.5. Building 2 stays at home.
TEST_F(Computer, AnAssaultTakesTheBestSourcesUntilItsProfitIsAmple) {
  SketchRow({{1, "Town", 3, 30}, {1, "Town", 4, 40}, {1, "Town", 2, 20}, {0, "Town", 1, 10}, {0}});
  Side& side = Prepare();
  EXPECT_EQ(side.CheckAssault(), 15);
  EXPECT_THAT(Armies(), ElementsAre(Pair(1, 3), Pair(0, 3)));
  EXPECT_FLOAT_EQ(side.bestTarget->profitDamage, 3.5f);
  EXPECT_FLOAT_EQ(side.bestTarget->finalProfit, 1.2f * 3.5f / 2);
}

TEST_F(Computer, ArmiesThatArriveTogetherShareATowersFire) {
  SketchRow({{1, "Town", 5, 50}, {2, "Cannon", 1, 10}, {1, "Town", 5, 50}});
  Side& side = Prepare();
  EXPECT_EQ(side.CheckAssault(), 15);
  // Each army of 25 expects 17 casualties; together they suffer them once.
  EXPECT_FLOAT_EQ(side.bestTarget->profitDamage, (50 - 17) / 10.0f);
  // The rate is still the army's own, 8 of 25 or 0.32, although the profit above counts 33
  // survivors of 50.
  EXPECT_FLOAT_EQ(level._armies.begin()->survivalRate, 1 - 17 / 25.0f);
}

TEST_F(Computer, AHateTapTurnsTheAssaultToThatBuilding) {
  SketchRow({{0}, {1, "Town", 3, 30}, {0}});
  Side& side = Prepare();
  level.humanID = 1;
  At(2).ClickHate();
  side.CheckAssault();
  EXPECT_THAT(Armies(), ElementsAre(Pair(1, 2)));
}

TEST_F(Computer, AFullSideThatIsTooWeakToAssaultRegroups) {
  const struct {
    float fullness;
    int supporters;
    bool regroups;
  } cases[] = {{0.75f, 2, true}, {0.74f, 2, false}, {0.75f, 1, false}};
  for (const auto& [fullness, supporters, regroups] : cases) {
    SketchRow({{1, "Town", 1, 8}, {1, "Town", 1, supporters}, {2, "Fort", 5, 50}});
    Side& side = Prepare();
    // Written after Prepare, so that the StatUpdate in there cannot replace it. The cases show
    // that 0.75 itself counts as full.
    side.percentPopulation = fullness;
    EXPECT_EQ(side.CheckAssault(), regroups ? 6.5f : 0);
    // The parentheses pick the constructor that takes a count and a value, so one check covers
    // both no army and one army from building 1 to building 0.
    EXPECT_EQ(Armies(), decltype(Armies())(regroups ? 1 : 0, {1, 0}));
  }
}

TEST_F(Computer, SupportGoesFromTheLargestSurplusToAThreatenedBuilding) {
  SketchRow({{1, "Town", 1, 0}, {1, "Town", 3, 30}, {1, "Town", 2, 20}, {1, "Town", 1, 3}, {2}});
  Side& side = Prepare();
  EXPECT_EQ(side.CheckSupport(), 6.5f);
  EXPECT_THAT(Armies(), ElementsAre(Pair(1, 3)));
  // Counts the army just launched towards building 3; without this the second check would decide
  // on the old sums.
  level.StatUpdate();
  EXPECT_EQ(side.CheckSupport(), 0) << "the help on its way counts";
}

// A level 1 town is fed from 9 units on. An empty cannon is fed at level 4 but not at 5, the
// highest level that loading accepts.
TEST_F(Computer, UpgradesFeedLaggingBuildingsAndUnfinishedTowers) {
  const struct {
    Plot receiver;
    bool isFed;
  } cases[] = {
      {{1, "Town", 1, 9}, true}, {{1, "Town", 1, 8}, false}, {{1, "Cannon", 4, 0}, true}, {{1, "Cannon", 5, 0}, false}};
  for (const auto& [receiver, isFed] : cases) {
    SketchRow({{1, "Town", 5, 50}, receiver, {0}});
    EXPECT_EQ(Prepare().CheckUpgrade(), isFed ? 6.5f : 0);
    EXPECT_EQ(Armies(), decltype(Armies())(isFed ? 1 : 0, {0, 1}));
  }
}

TEST_F(Computer, ATransferPastAnEnemyTowerNeedsAThirdOfItsArmyToSurviveForSupportAndTwoThirdsForAnUpgrade) {
  // The army of 25 expects 3.3 s of fire while it leaves, and more while it walks through the tower's range.
  const struct {
    float towerDistance;
    int towerLevel;
    float survival;  ///< Of the army past the tower.
    bool supports, upgrades;
  } cases[] = {{200, 1, 1, true, true}, {100, 1, 1 - 16 / 25.0f, true, false}, {100, 5, 0, false, false}};
  // The middle case survives at 0.36, just above the third that support needs and below the two
  // thirds for an upgrade.
  for (const auto& [towerDistance, towerLevel, survival, supports, upgrades] : cases) {
    for (const bool isUpgrade : {false, true}) {
      // Building, Road and Link add to the sketch, so it is emptied first. Buildings are numbered
      // apart from nodes: the receiver is node 2 but building 1.
      sketch = {};
      const int donor = sketch.Building({0, 0}, 1, "Town", 5, 50);
      const int road = sketch.Road({200, 0});
      // Under threat from the tower: with 3 units it needs support, with 9 it may be upgraded.
      const int receiver = sketch.Building({400, 0}, 1, "Town", 1, isUpgrade ? 9 : 3);
      sketch.Link({donor, road, receiver, sketch.Building({200, towerDistance}, 2, "Cannon", towerLevel, 0)});
      Side& side = Prepare();
      const bool launches = isUpgrade ? upgrades : supports;
      EXPECT_EQ(isUpgrade ? side.CheckUpgrade() : side.CheckSupport(), launches ? 6.5f : 0);
      EXPECT_EQ(Armies(), decltype(Armies())(launches ? 1 : 0, {0, 1}));
      EXPECT_FLOAT_EQ(At(0).listOfRoutes[1].at(0).SurvivalRate(25), survival);
    }
  }
}

Simulation::LevelSketch RandomMap() {
  constexpr int kColumns = 4;
  Simulation::LevelSketch map;
  const int count = Random::Range(5, 15);
  for (int id = 0; id < count; ++id) {
    // The upper bound of a whole-number Range is excluded, so owners run from 0 to 4. Either
    // factor can be 0, which leaves about three in five of these buildings neutral. Nodes 0 and 1
    // go to sides 1 and 2, since a level lacking either the player or an opponent is refused.
    const int owner = id < 2 ? id + 1 : Random::Range(0, 2) * Random::Range(0, 5);
    const auto kind = static_cast<ModelHead_LevelBuilding::Type>(Random::Range(0, 8));
    // One random shift moves both coordinates. Neighbours in a row stay at least 200 - 120 = 80
    // apart, so no two buildings coincide.
    const Vec2 place = Vec2(id % kColumns, id / kColumns) * 200.0f + Random::Range(-60.0f, 60.0f);
    map.Building(place - 400.0f, owner, EnumName(kind), Random::Range(1, 6), Random::Range(0, 60));
  }
  for (int id = 1; id < count; ++id) {
    // A link to an earlier node joins the whole map together; the detour over a new road node
    // below adds loops.
    map.Link({id, Random::Range(std::max(0, id - kColumns), id)});
    map.Link({id, map.Road({Random::Range(-400.0f, 200.0f), Random::Range(-400.0f, 200.0f)}), Random::Range(0, id)});
  }
  return map;
}

/// What is wrong with the battle's state; empty when nothing is.
std::string FindFault(const ModelBody_Level& level) {
  float sum = level.panFactor + level.distanceFactor + level.currentCapability + level.currentPopulation;
  std::map<const ModelHead_LevelArmy*, int> onField;
  for (const auto& unit : level._units) {
    // Just the address is used as a key, so a unit can be counted even if its army has left the
    // list.
    ++onField[&unit.army];
    sum += unit.position.x + unit.position.y + unit.seqTimer;
  }
  for (const auto& army : level._armies) {
    if (army.population - army.reached != onField[&army] || army.reserved < 0) return "an army miscounts its units";
    onField.erase(&army);
    sum += army.survivalRate + army.timerSpawn;
  }
  for (const auto* b : level._buildings) {
    sum += b->CurrentPopulation + b->ReservePopulation + b->chargeUpgrade + b->chargeAction + b->attackPower +
           b->supportPower;
  }
  for (const auto& side : level._players) sum += side->timeOut + side->percentPopulation;
  for (const auto& decor : level._decors) sum += decor.position.x + decor.position.y;
  // Armies still listed were erased above, so whatever remains belongs to units without one. One
  // NaN or infinity anywhere makes the whole sum non-finite, hence the single test at the end.
  if (!onField.empty()) return "a unit has outlived its army";
  return std::isfinite(sum) ? "" : "a number is not finite";
}

TEST_F(Computer, BattlesOnRandomMapsStaySoundToTheEnd) {
  std::map<std::string, int> outcomes;
  for (int seed = 0; seed < 40; ++seed) {
    Random::Seed(seed);
    Simulation::StartLevel(RandomMap().Text(), Random::Range(0.7f, 4.0f) / static_cast<float>(1 + seed % 3));
    ASSERT_EQ(level.RefusalReason(), "");
    level.playerMagicSkillSlots = {{.name = "FrostWave", .timer = 60}};
    level.playerExtraSkillSlots = {{.name = "BuildingArmorLoss", .value = 2, .timer = 90}};
    // Ends even in a stalemate, because a battle past 900 seconds becomes a draw.
    while (!level.HasOutcome()) {
      Step(Random::Range(0.02f, 1 / 3.0f));
      // RandomMap draws at least five buildings, so indexes 0 to 4 exist on any of its maps.
      level._buildings[Random::Range(0, 5)]->ClickLoss();
      level._buildings[Random::Range(0, 5)]->ClickGain();
      ASSERT_THAT(FindFault(level), IsEmpty()) << "seed " << seed << " at " << level.Time;
    }
    ++outcomes[level.IsVictory ? "victory" : level.IsDraw ? "draw" : "defeat"];
  }
  // Victory, draw and defeat must all have occurred among the 40 seeds, or the battles would cover
  // too little.
  EXPECT_EQ(outcomes.size(), 3u);
}

}  // namespace
}  // namespace Kelvane::Zelt
