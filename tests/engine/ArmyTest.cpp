/*
 * Checks which routes join two buildings, which of them an order takes, and how the army then
 * marches, reinforces or fights. Each test draws into the sketch, loads it with Start(), and only
 * then changes the live level through At(). Routes and Marching are the Battle fixture under two
 * names, which splits the tests into two suites.
 */
#include "tests/engine/Battle.h"

namespace Kelvane::Zelt {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using Routes = Battle;
using Marching = Battle;

std::vector<std::vector<int>> Ways(const std::vector<LevelRoute>& routes) {
  std::vector<std::vector<int>> ways;
  for (const LevelRoute& route : routes) {
    auto& way = ways.emplace_back();
    for (const auto* building : route.way) way.push_back(building->ID);
  }
  return ways;
}

TEST_F(Routes, DetoursPastANeighbourArePrunedAndTheRestComeInDiscoveryOrder) {
  // A ring of five with a chord from 0 to 2.
  for (const Vec2 place : {Vec2(0, 0), {100, 100}, {200, 0}, {200, -100}, {0, -100}}) sketch.Building(place, 1);
  sketch.Link({0, 1, 2, 3, 4, 0, 2});
  Start();
  // A way runs from the target back to the building next to home and leaves home out: {2, 3, 4} is
  // the march 0, 4, 3, 2. The march 0, 1, 2 is pruned, as the chord joins 0 and 2.
  EXPECT_THAT(Ways(At(0).listOfRoutes[2]), ElementsAre(ElementsAre(2), ElementsAre(2, 3, 4)));
  // The longer way stands first, so the list isn't sorted by length.
  EXPECT_THAT(Ways(At(1).listOfRoutes[3]), ElementsAre(ElementsAre(3, 4, 0), ElementsAre(3, 2)));
  EXPECT_EQ(Ways(level.GetPaths(At(1), At(3))), Ways(At(1).listOfRoutes[3]));
  EXPECT_TRUE(At(0).listOfRoutes[0].empty());
}

TEST_F(Routes, ALegIsTheShortestRoadAndLegsJoinFromTargetToHome) {
  const int home = sketch.Building({0, 0}, 1);
  const int middle = sketch.Building({300, 400}, 1);
  sketch.Link({home, sketch.Road({-500, 400}), middle});
  sketch.Link({home, sketch.Road({300, 0}), middle, sketch.Building({200, 400}, 2)});
  Start();
  const LevelRoute& route = At(0).listOfRoutes[2].at(0);
  // One entry for each point from the target back to home, with the leg that leads from it towards
  // the target. The road by (-500, 400) would make the first leg about 1440 instead of 300 + 400.
  EXPECT_THAT(route.lengths, ElementsAre(0, 100, 400, 300));
  EXPECT_THAT(route.angles, testing::Pointwise(FloatNear(0.01f), {180, 180, 90, 0}));
  EXPECT_EQ(route.length, 800);
  EXPECT_EQ(&route.Home(), &At(0));
  EXPECT_EQ(&route.Target(), &At(2));
}

TEST_F(Routes, TheChoiceIsFewestCasualtiesThenSpeedAmongTheOpenOnes) {
  const int home = sketch.Building({0, 0}, 1, "Town", 2, 20);
  const int target = sketch.Building({1000, 0}, 2);
  sketch.Link({home, sketch.Building({500, -500}, 1), target});
  sketch.Link({home, sketch.Building({500, 0}, 1), target});
  sketch.Building({250, 0}, 0, "Cannon", 2);
  Start();
  const auto via = [&](bool ignoreAvailable = false) {
    const LevelRoute* route = At(0).GetRoute(At(1), ignoreAvailable);
    return route ? route->way[1]->ID : -1;
  };

  EXPECT_EQ(via(), 2);
  const LevelRoute& underFire = At(0).listOfRoutes[1][1];
  // One length for each tower level; the Cannon is at level 2, so 240 enters the casualties.
  EXPECT_THAT(underFire.zones.at(0).length, testing::Pointwise(FloatNear(0.01f), {220, 240, 260, 280, 300}));
  EXPECT_EQ(underFire.casualties, 19);  // (10 / 5 * 0.667 s + 240 / 60 s) / 0.275

  At(4).playerID = 1;
  EXPECT_EQ(via(), 3);
  At(3).playerID = 0;
  EXPECT_EQ(via(), 2);
  // Neutral buildings on the way close a route just as hostile ones would; with both of them
  // neutral no open one is left.
  At(2).playerID = 0;
  EXPECT_EQ(via(), -1);
  EXPECT_EQ(via(true), 3);
}

TEST_F(Routes, OrdersThatCannotBeCarriedOutLaunchNothing) {
  SketchRow({{1}, {2}, {2}});
  Start();
  EXPECT_FALSE(level.Attack(At(0), At(0)));
  EXPECT_FALSE(level.Attack(At(0), At(2)));
  // 1.9 launches nothing, so a garrison just short of two isn't rounded up.
  for (const float population : {1.9f, 0.0f, -0.5f}) {
    At(0).CurrentPopulation = population;
    EXPECT_FALSE(level.Attack(At(0), At(1)));
  }
  EXPECT_TRUE(level._armies.empty());
}

TEST_F(Marching, HalfThePopulationLeavesLeaderFirstAndReinforces) {
  SketchRow({{1, "Town", 2, 15}, {1, "Town", 5, 1}});
  Start();
  FreezeGrowth();
  const Unit& leader = Launch(0, 1);
  EXPECT_EQ(&leader.spritesetObject, &level.spritesetUnitFighterLeader);
  EXPECT_NEAR(glm::distance(leader.position, Vec2(8, -24)), 0, 1e-4f);
  EXPECT_EQ(At(0).CurrentPopulation, 7);
  EXPECT_EQ(At(0).ReservePopulation, 7);

  // 21 steps make 0.656 s, just before the release at 0.667 s. The next step lets out five of the
  // seven in reserve, and the last two follow within 2 s.
  Run(0.65f);
  EXPECT_EQ(level._units.size(), 1u);
  Step();
  EXPECT_EQ(level._units.size(), 6u);
  Run(2);
  EXPECT_EQ(level._units.size(), 8u);
  EXPECT_EQ(At(1).supportPower, 8);
  EXPECT_EQ(leader.color.a, 255);
  EXPECT_EQ(leader.currAngle, 12);
  EXPECT_EQ(leader.currFrame / Unit::frames, 12);

  // The leader needs 400 / 60 = 6.67 s. By the end of this run 211 steps, or 6.59 s, have passed;
  // four more make 6.72 s.
  Run(3.9f);
  EXPECT_EQ(At(1).CurrentPopulation, 1);
  EXPECT_LT(leader.color.a, 64);
  Run(0.125f);
  EXPECT_EQ(At(1).CurrentPopulation, 2);
  Run(2);
  EXPECT_EQ(At(1).CurrentPopulation, 9);
  EXPECT_TRUE(level._armies.empty() && level._units.empty());
}

TEST_F(Marching, TheReserveIsLostWithItsHome) {
  SketchRow({{1, "Town", 5, 40}, {1, "Town", 5, 0}});
  Start();
  FreezeGrowth();
  Launch(0, 1);
  // Only the leader is out by now, so the other 19 are still in the reserve and just one arrives.
  At(0).playerID = 2;
  Run(10);
  EXPECT_EQ(At(0).ReservePopulation, 0);
  EXPECT_EQ(At(1).CurrentPopulation, 1);
  EXPECT_TRUE(level._armies.empty());
}

TEST_F(Marching, AnEndlessReleaseSpeedSendsTheWholeReserveInOneStep) {
  SketchRow({{1, "Town", 5, 40}, {1, "Town", 5, 0}});
  Start();
  Launch(0, 1);
  ModelHead_LevelArmy& army = *level._armies.begin();
  army.factorSpawn = std::numeric_limits<float>::infinity();
  Step();
  EXPECT_EQ(army.reserved, 0);
  EXPECT_EQ(level._units.size(), 20u);
  EXPECT_EQ(army.timerSpawn, 0);
}

TEST_F(Marching, ABuildingOnTheWayThatChangedHandsIsAttacked) {
  SketchRow({{1, "Stable"}, {1}, {2}});
  Start();
  FreezeGrowth();
  Launch(0, 2);
  At(1).playerID = 3;
  int fights = 0;
  At(1).fight.AddListener([&] { ++fights; });
  // The five units take one each from the 10 at building 1, but the event fires once for the whole
  // army.
  Run(4);
  EXPECT_EQ(At(1).CurrentPopulation, 5);
  EXPECT_EQ(At(2).CurrentPopulation, 10);
  EXPECT_EQ(fights, 1);
  EXPECT_TRUE(level._armies.empty());
}

TEST_F(Marching, AUnitTurnsTheShorterWayOneFacingAtATime) {
  SketchRow({{1}, {1}});
  Start();
  const Unit& leader = Launch(0, 1);
  std::vector<int> facings = {0};
  for (int step = 0; step < 32; ++step) {
    Step();
    if (leader.currAngle != facings.back()) facings.push_back(leader.currAngle);
  }
  // Facing 12 is four turns from 0 by way of 15, but twelve the other way.
  EXPECT_THAT(facings, ElementsAre(0, 15, 14, 13, 12));
}

}  // namespace
}  // namespace Kelvane::Zelt
