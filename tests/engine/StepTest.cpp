/*
 * Checks what a step of the level does to time, outcomes, side totals, skills and drawing data.
 * The tests start a small sketch, often write owners, populations or skill slots directly, advance
 * the level by a chosen time and read the state or the events heard. Steps, Skills and Drawing are
 * names for the same fixture and differ just in how the tests are grouped.
 */
#include <climits>

#include "platform/graphics/Sprite.h"
#include "tests/engine/Battle.h"

namespace Kelvane::Zelt {
namespace {

using testing::ElementsAre;
using Steps = Battle;
using Skills = Battle;
using Drawing = Battle;

TEST_F(Steps, TicksFallWhenTheTimerGoesBelowZeroAndNeverWhilePaused) {
  SketchRow({{1}, {2}});
  StartWithOutcomes();
  int starts = 0;
  level.onStart += [&] { ++starts; };
  std::vector<int> ticks;
  // A tick falls when the timer drops below zero and adds half a second to it. Steps of 0.25 take
  // it to -0.25 (tick, back to 0.25), then to 0 (no tick), and so on. The step of 64.9 starts from
  // 0 and needs 130 ticks to get back above it: 2 + 130 = 132.
  for (const float dt : {0.25f, 0.25f, 0.25f, 0.25f, 64.9f}) {
    Step(dt);
    ticks.push_back(level.FrameCounter);
  }
  EXPECT_THAT(ticks, ElementsAre(1, 1, 2, 2, 132));
  EXPECT_EQ(starts, 1);

  level.IsPause = true;
  Step(5);
  // The clock stays at the 65.9 seconds played before the pause, shown without the fraction,
  // whereas deltaTime still takes the 5.
  EXPECT_EQ(level.StringLevelTime(), "01:05");
  EXPECT_EQ(level.deltaTime, 5);
  EXPECT_EQ(level.StringStats(), "66/66  50/50/0/0  Expert  0/0 Escalation");
}

// Past 900 seconds an undecided battle is a draw, even if the player is beaten. A victory still
// counts as one at 901.
TEST_F(Steps, TheOutcomeIsVictoryThenDrawThenDefeat) {
  const struct {
    int first, second;
    float time;
    std::string outcome;
  } cases[] = {{1, 0, 0, "victory"},   {1, 0, 901, "victory"}, {1, 2, 899, ""},
               {1, 2, 900.2f, "draw"}, {2, 3, 899, "defeat"},  {2, 3, 901, "draw"}};
  std::string heard;
  // Listeners must run before the level has its outcome; otherwise "too late" is recorded and the
  // comparison fails.
  const auto hear = [&](const char* outcome) { heard += level.HasOutcome() ? "too late" : outcome; };
  level.onVictory += [&] { hear("victory"); };
  level.onDraw += [&] { hear("draw"); };
  level.onDefeat += [&] { hear("defeat"); };
  for (const auto& [first, second, time, outcome] : cases) {
    SketchRow({{1}, {2}});
    StartWithOutcomes();
    At(0).playerID = first;
    At(1).playerID = second;
    heard.clear();
    level.Time = time;
    Step(0.1f);
    // A further tick after the decision. Since heard collects all calls, a second event would
    // lengthen the string.
    Step(0.5f);
    EXPECT_EQ(heard, outcome);
    EXPECT_EQ(std::tuple(level.IsVictory, level.IsDraw, level.IsDefeat),
              std::tuple(outcome == "victory", outcome == "draw", outcome == "defeat"));
  }
}

TEST_F(Steps, TheDecidingStepRunsToItsEndWithoutFurtherTicks) {
  SketchRow({{1}, {2}});
  StartWithOutcomes();
  const Unit& leader = Launch(0, 1);
  At(1).playerID = 0;
  // Two seconds would hold four ticks, but the first one decides the battle and the counter stops
  // at 1. Movement still covers the full time, 2 s at 60 a second.
  Step(2);
  EXPECT_TRUE(level.IsVictory);
  EXPECT_EQ(level.FrameCounter, 1);
  EXPECT_EQ(leader.squad.doneRouteLength, 120);
}

TEST_F(Steps, SidesAreSummedUpAndADeadOneStaysDead) {
  SketchRow({{1, "Fort", 2, 20}, {1, "Town", 4, 40}, {2}, {0}});
  Start();
  Step();
  const Side& side = level.Player(1);
  EXPECT_FLOAT_EQ(side.currentCapability, 76);
  EXPECT_THAT((std::array{side.minBuildingLevel, side.midBuildingLevel, side.maxBuildingLevel}),
              ElementsAre(2, 2.5f, 4));
  EXPECT_THAT((std::array{level.hardestID, level.weakestID, level.activePlayers}), ElementsAre(1, 2, 2));

  // Side 3 had no building when the battle began, so a later gain does not bring it back to life.
  At(3).playerID = 3;
  Run(1);
  EXPECT_TRUE(level.Player(3).dead);
  EXPECT_EQ(level.activePlayers, 2);
  // The 1.5 seconds played charge the extra skill by 1.5 / 180 and the magic skill half as fast.
  EXPECT_FLOAT_EQ(side.extraSkillEnergy, 1.5f / 180);
  EXPECT_FLOAT_EQ(side.magicSkillEnergy, 1.5f / 360);
}

TEST_F(Skills, GainsStrengthenTheHumanAndLossesWeakenTheOthersWhileTheyRun) {
  SketchRow({{1}, {2}});
  StartWithOutcomes();
  level.SetPlayerSkillPercentUp(50);
  // The unknown name must be ignored, while the known one raises the enemy's power to 4.
  level.enemy0BasicSkillSlots = {{"UnitPower", 4}, {"Nonsense", 9}};
  level.playerExtraSkillSlots = {{.name = "UnitPowerLoss", .value = 2, .timer = 1},
                                 {.name = "UnitSpeedGain", .value = 2, .timer = 1}};
  const auto values = [&] {
    return std::array{At(0).curArmyPower(), At(0).curArmySpeed(), At(1).curArmyPower(), At(1).curArmySpeed()};
  };
  Step();
  // The human's 50 percent gives 1.5, and the running gain doubles the speed to 3. The loss halves
  // the enemy's power from 4 to 2.
  EXPECT_THAT(values(), ElementsAre(1.5f, 3, 2, 1));
  Step(0.5f);
  // Both timed skills have run out, while the lasting bonuses of both sides remain.
  EXPECT_THAT(values(), ElementsAre(1.5f, 1.5f, 4, 1));
}

TEST_F(Skills, MagicStrikesItsWanderingPointAtItsKindsRate) {
  const struct {
    const char* name;
    std::vector<int> strikes;
  } cases[] = {{"VeskWave", {0, 2, 3, 2}},
               {"LightningAura", {0, 2, 3, 2}},
               {"FireBall", {0, 0, 1, 1}},
               {"FireStorm", {0, 0, 0, 0}}};
  SketchRow({{1}, {2, "Town", 5, 50}});
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    StartWithOutcomes();
    level.playerMagicSkillSlots = {{.name = name, .timer = 5}};
    const auto& slot = level.playerMagicSkillSlots.front();
    // A population of 2 sends one unit, so ten launches provide more targets than the seven
    // strikes of the fastest magic here.
    for (int army = 0; army < 10; ++army) {
      At(1).CurrentPopulation = 2;
      Launch(1, 0);
    }
    std::vector<int> strikes;
    for (int step = 0; step < 4; ++step) {
      // Puts the units back on the striking point before each step, because they walk on and might
      // leave its reach. The counter keeps growing, hence the difference taken below.
      for (Unit& unit : level._units) unit.position = Vec2(slot.start + slot.end);
      const int before = level.humanPlayer().counterKilledUnits_Crusade;
      Step(0.26f);
      strikes.push_back(level.humanPlayer().counterKilledUnits_Crusade - before);
    }
    EXPECT_EQ(strikes, expected);
  }
}

TEST_F(Skills, AKillThrowsABodyThatFallsAndVanishes) {
  SketchRow({{1}, {2, "Town", 1, 2}});
  Start();
  Launch(1, 0).position = {80, 0};
  std::string calls;
  level.onAddDecor += [&](ModelHead_LevelDecor&) { calls += "body "; };
  level.onRemoveUnit += [&](Unit&, Unit::CauseDeath cause) { calls += std::string(EnumName(cause)); };
  level.onLossUnit += [&](int id, Unit&) { calls += " loss" + std::to_string(id); };
  level.onKillUnit += [&](int id, Unit&) { calls += " kill" + std::to_string(id); };

  // The unit is exactly 80 away, and the radius excludes its own edge. The next call finds nothing
  // because side 2 does not strike its own unit.
  EXPECT_EQ(level.KillNearestUnit({0, 0}, 1, 80), nullptr);
  EXPECT_EQ(level.KillNearestUnit({80, 0}, 2, 80), nullptr);
  EXPECT_NE(level.KillNearestUnit({80, 0}, 1, 80), nullptr);
  // The order matters to listeners: the body appears first, then the unit is removed, then its
  // owner's loss and the killer's success are reported.
  EXPECT_EQ(calls, "body OnCrusade loss2 kill1");

  const auto& body = *level._decors.begin();
  // The body rests for the first half second, moves by 50 in the next and is gone after the third.
  Step(0.5f);
  EXPECT_TRUE(level._armies.empty());
  EXPECT_EQ(body.position, Vec2(80, 0));
  Step(0.5f);
  EXPECT_EQ(body.position, Vec2(80, 50));
  Step(0.5f);
  EXPECT_TRUE(level._decors.empty());
}

TEST_F(Drawing, ObjectsAreSortedFromTheTopDownWithBuildingsFirstAtOneDepth) {
  sketch.Building({0, -900}, 1);
  sketch.Building({0, 100}, 1);
  Start();
  // The expected depths fit 400 less the whole part of y, held between 0 and 799: 401 gives -1 and
  // becomes 0, -900 gives 1300 and becomes 799. Both 100 and 100.9 give 300, so there the building
  // comes before the decor.
  for (const float y : {100.9f, 401.0f}) {
    auto decor = std::make_unique<ModelHead_LevelDecor>(level);
    decor->position.y = y;
    level.AddDecor(std::move(decor));
  }
  Step();
  std::vector<std::pair<float, int>> order;
  order.reserve(level.listOfSortedObjects.size());
  for (const auto* object : level.listOfSortedObjects) order.emplace_back(object->position.y, object->depth);
  EXPECT_EQ(order, (decltype(order){{401, 0}, {100, 300}, {100.9f, 300}, {-900, 799}}));

  // Negative numbers, both extremes and a duplicate: sorting by raw bits alone would put the
  // negatives last.
  std::array numbers{7, INT_MIN, 0, -1, INT_MAX, -70000, 7, 4096};
  ModelBody_Level::RadixSort(numbers);
  EXPECT_THAT(numbers, ElementsAre(INT_MIN, -70000, -1, 0, 7, 7, 4096, INT_MAX));
}

TEST_F(Drawing, QuadsAreScaledPlacedAndIndexedBehindThoseAlreadyThere) {
  Sprite sprite;
  sprite.vertices[0] = {-10, 20};
  ModelHead_LevelDecor decor(level);
  decor.position = {100, 0};
  decor.clickScale = 0.5f;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv, uv2;
  std::vector<Color32> colors;
  std::vector<int> triangles;
  int offset = 2;

  decor.spriteBase = decor.spriteHead = &sprite;
  // No body sprite is set, so this adds nothing and leaves the offset alone; the base becomes the
  // first quad.
  decor.AppendGeometryBody(vertices, uv, colors, triangles, offset, 2);
  decor.AppendGeometryBase(vertices, uv, uv2, colors, triangles, offset, 2, {0.01f, 0.5f});
  decor.AppendGeometryHead(vertices, uv, colors, triangles, offset, 2);

  EXPECT_EQ(offset, 4);
  // The click scale enlarges the base: 2 * (1 + 0.5) = 3, so x is 100 - 10 * 3 = 70 and y is 20 *
  // 3 = 60. The head's x ignores it: 100 - 10 * 2 = 80.
  EXPECT_EQ(vertices.at(0), Vec3(70, 60, 0));
  EXPECT_FLOAT_EQ(uv2.at(0).y, 30.5f);
  EXPECT_EQ(vertices.at(4), Vec3(80, 82, 0));
  // Two quads were already counted, so indices start at 2 * 4 = 8, and the two added here end at
  // 15.
  EXPECT_EQ(std::ranges::minmax(triangles).min, 8);
  EXPECT_EQ(std::ranges::minmax(triangles).max, 15);
}

}  // namespace
}  // namespace Kelvane::Zelt
