/*
 * Checks how level data becomes a battle, or is refused with a reason. A sketch is usually turned
 * into text and handed to Simulation::StartLevel, while shipped levels are written below
 * Hosts/Level and started through a record that names them. The tests cover the geometry made from
 * nodes and edges, the wording of refusals, the limits on size, search work and memory, the reset
 * between battles, and the sprites and colours a level needs. After a refusal, RefusalReason holds
 * the cause and the level is left without nodes or buildings.
 */
#include <bit>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "handlers/ModelHandlers.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Sprite.h"
#include "tests/engine/Battle.h"
#include "tests/support/Support.h"

namespace Kelvane::Zelt {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using Loading = Battle;

// Changes the last occurrence, which in a two-node sketch falls into node 1. If the pattern is
// absent, rfind returns npos and replace throws std::out_of_range, so an outdated pattern fails
// the test instead of leaving the text as it was.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  return text.replace(text.rfind(from), from.size(), to);
}

// Both ends are included and numbers are padded to three digits: "Unit_Runner" from 0 to 127 gives
// Unit_Runner_000 up to Unit_Runner_127.
void AddSeries(std::vector<std::string>& names, std::string_view prefix, int first, int last) {
  for (int index = first; index <= last; ++index) names.push_back(fmt::format("{}_{:03}", prefix, index));
}

// The names come by value because they are rewritten into JSON here, while callers go on adding to
// and erasing from their own list.
void WriteAtlas(const std::string& path, std::vector<std::string> names) {
  for (std::string& name : names) name = fmt::format(R"({{"Name": "{}", "Rect": [0, 0, 1, 1]}})", name);
  Testing::WriteResource(path + ".atlas", fmt::format(R"({{"Size": [1, 1], "Sprites": [{}]}})", fmt::join(names, ",")));
  // Drops an atlas that is already loaded, so that the next start reads the text just written.
  Resources::Unload<Atlas>(path);
}

TEST_F(Loading, NodesOfBothFilesAreMirroredLiftedAndMeasured) {
  const auto node = [](int id, const char* rest) {
    return fmt::format(R"("Node": {{"ID": {}, "Layer": 1, "Safe": true, "Hidden": false, "Size": [3, 3], {}}})", id,
                       rest);
  };
  Testing::WriteResource("Hosts/Level.json", "{" + node(0, R"("Position": [100, 20], "Edges": [2, 1])") + "}");
  // Both nodes sit under the same key "Node", so the reader has to keep repeated keys. Node 0
  // comes from the common file and has edges to nodes of this one.
  Testing::WriteResource("Hosts/Level/900_1.json",
                         "{" + node(1, R"("Position": [220, 20], "Edges": [], "Building": [2, "Castle", 3, 10])") +
                             "," + node(2, R"("Position": [100, -30], "Edges": [0])") + "}");
  const auto record = std::make_shared<Vesk::ModelHead_Level>();
  record->FromJSON(R"({"Name": "900_1"})");
  // The sole building belongs to side 2, and a level whose player owns none is refused, so the
  // human is set to 0, which is no playing side.
  level.humanID = 0;
  Simulation::StartShippedLevel(record);

  const ModelHead_LevelNode& first = *level._nodes.at(0);
  // x changes its sign and y rises by 48: (100, 20) becomes (-100, 68).
  EXPECT_EQ(first.position, Vec2(-100, 68));
  EXPECT_THAT(first.edgeLengthList, ElementsAre(50, 120));
  // Edges keep the order of the data, node 2 first. After mirroring, node 2 lies straight below at
  // (-100, 18), hence 50 and 270 degrees, and node 1 to the left at (-220, 68), hence 120 and 180
  // degrees.
  EXPECT_THAT(first.edgeAngleList, testing::Pointwise(FloatNear(0.01f), {270, 180}));
  EXPECT_EQ(std::tuple(At(0).nodeID, At(0).playerID, At(0).type, At(0).level, At(0).CurrentPopulation),
            std::tuple(1, 2, Building::Type::Town, 3, 10.0f));
}

// Each case makes one edit to a valid two-node level and names the start of the expected reason.
// The numbers cover both sides of a limit as well as fractions, since a value must be whole and in
// range.
TEST_F(Loading, ABrokenLevelIsRefusedWithItsPlaceAndNeverRuns) {
  const struct {
    const char *from, *to, *reason;
  } cases[] = {
      {"\"Safe\": false, ", "", "node 1: \"Safe\" is missing"},
      {"\"ID\": 1", "\"ID\": 0", "node 1: \"ID\" is 0"},
      {"[0]", "[2]", "node 1: the edge to 2 leads to no node"},
      {"[0]", "[-1]", "node 1: the edge to -1 leads to no node"},
      {"[0]", "0", "node 1: \"Edges\" is not"},
      {"[400,", "[0,", "node 0: the edge to 1 has no length"},
      {"[400,", "[1e30,", "node 0: the edge to 1 is too long"},
      {"[400,", "[\"NaN\",", "node 1: \"Position\" lacks a finite number"},
      {"\"ID\": 1", "\"ID\": 1.5", "node 1: \"ID\" is 1.5, not a whole number"},
      {"[0]", "[0.5]", "node 1: an element of \"Edges\" is 0.5, not a whole number"},
      {"\"Layer\": 0, \"Safe\": false, \"Hidden\": false, \"Position\": [400",
       "\"Layer\": 3e9, \"Safe\": false, \"Hidden\": false, \"Position\": [400",
       "node 1: \"Layer\" is 3000000000, not 0 to 1"},
      {"\"Layer\": 0, \"Safe\": false, \"Hidden\": false, \"Position\": [400",
       "\"Layer\": 2, \"Safe\": false, \"Hidden\": false, \"Position\": [400", "node 1: \"Layer\" is 2, not 0 to 1"},
      {"\"Layer\": 0, \"Safe\": false, \"Hidden\": false, \"Position\": [400",
       "\"Layer\": -1, \"Safe\": false, \"Hidden\": false, \"Position\": [400", "node 1: \"Layer\" is -1, not 0 to 1"},
      {"[2,", "[5,", "node 1: the building's owner is 5, not 0 to 4"},
      {"[2,", "[1.5,", "node 1: the building's owner is 1.5, not a whole number"},
      {"[2,", "[\"2\",", "node 1: the building's owner is no number"},
      {"1, 10]", "6, 10]", "node 1: the building's level is 6, not 1 to 5"},
      {"1, 10]", "0.999, 10]", "node 1: the building's level is 0.999, not a whole number"},
      {"1, 10]", "1, 1000001]", "node 1: the building's population is 1000001, not 0 to 1000000"},
      {"1, 10]", "1, 1000000.9]", "node 1: the building's population is 1000000.9, not a whole number"},
      {"1, 10]", "1, -0.5]", "node 1: the building's population is -0.5, not a whole number"},
      {"1, 10]", "1, -1]", "node 1: the building's population is -1, not 0 to 1000000"},
      {"1, 10]", "1, 2e9]", "node 1: the building's population is 2000000000, not 0 to 1000000"},
      {"1, 10]", "1, 2147483648]", "node 1: the building's population is 2147483648, not 0 to 1000000"},
      {"1, 10]", "1, 1e30]", "node 1: the building's population is 1000000000000000000000000000000, not 0 to"},
      // Beyond what a float tells apart.
      {"1, 10]", "1, 999999.99]", "node 1: the building's population is 999999.99, not a whole number"},
      {"1, 10]", "1, 5.0000001]", "node 1: the building's population is 5.0000001, not a whole number"},
      {"1, 10]", "1, 2147483647]", "node 1: the building's population is 2147483647, not 0 to 1000000"},
      // Either side alone would end the battle at its first tick.
      {"[1, \"Town\"", "[2, \"Town\"", "the player has no building"},
      {"[2,", "[1,", "the player has nobody to fight"},
      {"[2,", "[0,", "the player has nobody to fight"},
      {"1, 10]", "1]", "node 1: \"Building\" is not"},
      {"Town", "Count", "node 1: \"Count\" is no kind"},
      {"}}", "}]", "line "},
  };
  // Has to exist before the first start, because the refusals are counted at the end.
  const Testing::LogCapture log;
  SketchRow({{1}, {2}});
  for (const auto& [from, to, reason] : cases) {
    // The inner call removes the line break before the closing brace, so that the text ends in
    // "}}" and the last case can find and break it.
    Simulation::StartLevel(Replaced(Replaced(sketch.Text(), "\n}", "}"), from, to));
    EXPECT_THAT(level.RefusalReason(), HasSubstr(std::string("Hosts/Level/Custom: ") + reason));
    // A step on a refused level must change nothing: the time stays 0 and no building appears.
    Step();
    EXPECT_TRUE(level.Time == 0 && level._buildings.empty());
  }
  EXPECT_TRUE(Simulation::StartLevel("{}").IsRefused());
  // One entry per case and one for the empty object, so a refusal is logged once and the steps in
  // between add none.
  EXPECT_EQ(log.Count("Level refused"), std::ssize(cases) + 1);
  // The unedited sketch loads, which shows that the refusals above come from the edits. The bounds
  // themselves are valid: a population of 1,000,000 is accepted, and -0 counts as 0.
  EXPECT_FALSE(Simulation::StartLevel(sketch.Text()).IsRefused());
  EXPECT_FALSE(Simulation::StartLevel(Replaced(sketch.Text(), "1, 10]", "1, 1000000]")).IsRefused());
  EXPECT_EQ(At(1).CurrentPopulation, 1'000'000);
  EXPECT_FALSE(Simulation::StartLevel(Replaced(sketch.Text(), "1, 10]", "1, -0]")).IsRefused());
  EXPECT_EQ(At(1).CurrentPopulation, 0);
}

TEST_F(Loading, AnEdgeFromANodeToItselfIsKeptAndLeadsNowhere) {
  sketch.Building({0, 0}, 1);
  const int fork = sketch.Road({200, 0});
  sketch.Building({400, 0}, 2);
  sketch.Link({0, fork, 2});
  // Link enters an edge at both of its ends, so a loop appears twice in the fork's list, as the
  // two zero lengths below. The rule against edges without length does not apply to a node joined
  // to itself.
  sketch.Link({fork, fork});
  sketch.Link({0, 0});
  Start();
  EXPECT_THAT(level._nodes.at(fork)->edgeLengthList, ElementsAre(200, 200, 0, 0));
  // Building 1 is node 2, as the fork takes number 1. The loops add neither a second route nor
  // extra points: 200 + 200 = 400 over three nodes.
  ASSERT_EQ(At(0).listOfRoutes.at(1).size(), 1u);
  EXPECT_EQ(At(0).listOfRoutes[1][0].trajectory.size(), 3u);
  EXPECT_EQ(At(0).listOfRoutes[1][0].length, 400);
}

// On this grid of 12 by 12 buildings, the shortest paths between opposite corners alone number 22
// choose 11, or 705,432, and there are longer ones besides.
TEST_F(Loading, AMapWithEndlessRoutesIsRefused) {
  constexpr int kSide = 12;
  for (int id = 0; id < kSide * kSide; ++id) {
    sketch.Building(Vec2(id % kSide, id / kSide) * 50.0f, 1 + id % 2);
    if (id % kSide > 0) sketch.Link({id, id - 1});
    if (id >= kSide) sketch.Link({id, id - kSide});
  }
  EXPECT_THAT(Simulation::StartLevel(sketch.Text()).RefusalReason(), HasSubstr("too many routes"));
}

TEST_F(Loading, AMapTooDenseToSearchIsRefusedThoughItsRoutesAreFew) {
  // Every node is joined to every other: each building is a neighbour of each, so the routes are only 50 * 49, but
  // the road search between two of them passes all the forks, which would take seconds in all.
  constexpr int kBuildings = 50, kNodes = kBuildings + 400;
  for (int id = 0; id < kNodes; ++id) {
    // Forty nodes to a row, all at different places. Two at the same place would give an edge
    // without length, and the level would be refused for that instead.
    const Vec2 place((id % 40) * 37 + (id / 40) % 3, (id / 40) * 41);
    if (id < kBuildings) {
      sketch.Building(place, 1 + id % 4);
    } else {
      sketch.Road(place);
    }
    // Joins the node to all earlier ones, which makes 450 * 449 / 2 = 101,025 edges.
    for (int other = 0; other < id; ++other) sketch.Link({other, id});
  }
  Simulation::StartLevel(sketch.Text());
  EXPECT_EQ(level.RefusalReason(),
            fmt::format("Hosts/Level/Custom: the roads take too long to search (over {} ms of work)",
                        ModelBody_Level::kMaxRouteSearchMilliseconds));
  EXPECT_TRUE(level._buildings.empty());
}

TEST_F(Loading, AMapThatWouldTakeTooLongOrTooMuchIsRefusedBeforeItTakesIt) {
  // Each of these took seconds or hundreds of megabytes before it was refused or loaded.
  const auto pastTowers = [](Simulation::LevelSketch& map) {
    // One long road folded into a small square, beside towers on no road: two routes, each measured against every
    // tower at every node, 32 million times in all, while the road searches take a few million steps.
    constexpr int kRoad = 8000, kRow = 100, kTowers = 2000;
    for (int id = 0; id < kRoad; ++id) {
      // Odd rows run backwards, so that consecutive nodes stay close: node 99 ends row 0 in column
      // 99, and node 100 starts row 1 in the same column.
      const int row = id / kRow, column = row % 2 ? kRow - 1 - id % kRow : id % kRow;
      const Vec2 place(column * 1.5f, row * 2.0f);
      // Just the two ends of the road are buildings, node 0 for side 1 and node 7999 for side 2,
      // which satisfies the rule that the player needs an opponent.
      if (id == 0 || id == kRoad - 1) {
        map.Building(place, 1 + id % 2);
      } else {
        map.Road(place);
      }
      if (id > 0) map.Link({id - 1, id});
    }
    for (int tower = 0; tower < kTowers; ++tower) map.Building({tower % 50 * 3 + 0.5f, tower / 50 * 4}, 2, "Cannon");
  };
  const auto apart = [](Simulation::LevelSketch& map) {
    // Every building has a list of routes for every other, although none leads anywhere: 16 million lists.
    for (int id = 0; id < 4000; ++id) map.Building({id % 100 * 20, id / 100 * 20}, 1 + id % 2);
  };
  const struct {
    std::function<void(Simulation::LevelSketch&)> draw;
    std::string reason;
  } cases[] = {
      {pastTowers, fmt::format("the roads take too long to search (over {} ms of work)",
                               ModelBody_Level::kMaxRouteSearchMilliseconds)},
      {apart,
       fmt::format("the routes would take too much memory (over {} MB)", ModelBody_Level::kMaxRouteBytes / 1'000'000)},
  };
  for (const auto& [draw, reason] : cases) {
    sketch = {};
    draw(sketch);
    // Keeps the size limit out of play, so that the refusal below must come from the search or the
    // memory.
    ASSERT_LT(sketch.Text().size(), ModelBody_Level::kMaxLevelFileBytes);
    EXPECT_EQ(Simulation::StartLevel(sketch.Text()).RefusalReason(), "Hosts/Level/Custom: " + reason);
    EXPECT_TRUE(level._buildings.empty() && level._nodes.empty());
  }
}

// Two limits are tested: the level's own for text handed over directly, and the general one for
// data files, which applies when a shipped level is read from its folder.
TEST_F(Loading, ALevelFileTooLongToReadIsRefusedUnread) {
  // Its tree would take some 60 times the file: one node whose two million edges lead back to itself.
  std::string text =
      R"({"Node": {"ID": 0, "Layer": 0, "Safe": false, "Hidden": false, "Position": [0, 0], "Size": [6, 6], "Edges": [)";
  while (text.size() < ModelBody_Level::kMaxLevelFileBytes) text += "0,";
  // The loop stops at the limit or just above it, so this ending takes the text past it for
  // certain.
  text += R"(0], "Building": [1, "Town", 1, 10]}})";
  EXPECT_EQ(Simulation::StartLevel(text).RefusalReason(),
            fmt::format("Hosts/Level/Custom: the file holds {} bytes, more than the {} allowed", text.size(),
                        ModelBody_Level::kMaxLevelFileBytes));
  EXPECT_TRUE(level._nodes.empty());

  // From the level's folder, a terabyte is refused as soon as its size is seen.
  constexpr std::uint64_t kTerabyte = std::uint64_t{1} << 40;
  Testing::WriteResource("Hosts/Level/900_2.json", "{}");
  // Sets the file's length without writing its content. Where the file system supports sparse
  // files, the terabyte takes up no real space.
  std::filesystem::resize_file(*Resources::Locate("Hosts/Level/900_2", TextResource::kExtensions), kTerabyte);
  const auto record = std::make_shared<Vesk::ModelHead_Level>();
  record->FromJSON(R"({"Name": "900_2"})");
  EXPECT_EQ(Simulation::StartShippedLevel(record).RefusalReason(),
            fmt::format("Hosts/Level/900_2: the file holds {} bytes, more than the {} allowed for a data file",
                        kTerabyte, Files::kDataFile.maxBytes));
  EXPECT_TRUE(level._nodes.empty());
}

TEST_F(Loading, TheNextBattleStartsAfresh) {
  SketchRow({{1}, {2}});
  StartWithOutcomes();
  Launch(0, 1);
  // Takes the opponent's building away, so that the next tick ends the battle in a victory.
  At(1).playerID = 0;
  Step();
  ASSERT_TRUE(level.IsVictory);
  // These values differ from those expected after the restart, 3 and 0, so a start that failed to
  // reset them would show.
  level.speed = 2;
  level.starsUsed = 3;
  level.Unload();
  EXPECT_TRUE(level.IsPause);
  Simulation::StartLevel(sketch.Text());
  EXPECT_EQ(std::tuple(level.speed, level.starsUsed, level.Time, level.HasOutcome(), level.humanPlayer().AI),
            std::tuple(3, 0, 0.0f, false, true));
  // Two buildings and nothing else: the units launched in the first battle must not be left in the
  // drawing list.
  EXPECT_EQ(level.listOfSortedObjects.size(), 2u);
  EXPECT_EQ(level.volumeFactor, 0);
}

TEST_F(Loading, UnitsAndBuildingsMustBeCompleteWhileOtherArtMayEndEarly) {
  // Number 003 is absent, so the series of ground decors ends after two sprites although 004
  // exists.
  std::vector<std::string> objects, decors = {"Ground", "Ground_Decor_001", "Ground_Decor_002", "Ground_Decor_004"};
  for (const char* unit : {"Fighter", "Berserk", "Runner", "FighterLeader", "BerserkLeader", "RunnerLeader"}) {
    AddSeries(objects, std::string("Unit_") + unit, 0, 127);
  }
  for (const char* kind : {"FightersTower", "FightersBunker", "FightersFortress", "FightersBarracks", "RunnersBarracks",
                           "BerserksBarracks"}) {
    AddSeries(objects, std::string("Building_") + kind, 1, 5);
  }
  WriteAtlas("Textures/Level_GP_Objects", objects);
  WriteAtlas("Textures/Level_Cus_GP_Decors", decors);
  SketchRow({{1, "Forge", 3}, {2, "FireGenerator"}});
  Start();
  const Unit& leader = Launch(0, 1);
  Step();
  // The number in a building's sprite is its level, here 3.
  EXPECT_EQ(At(0).spriteBody->name, "Building_BerserksBarracks_003");
  EXPECT_EQ(leader.spriteBody->name, fmt::format("Unit_BerserkLeader_{:03}", leader.currFrame));
  // The atlas holds no generator heads yet. That leaves the building without a head but does not
  // refuse the level.
  EXPECT_EQ(At(1).spriteHead, nullptr);
  EXPECT_EQ(level.spritesetDecors.size(), 2u);

  AddSeries(decors, "Decor_Generator_Head", 0, 3);
  WriteAtlas("Textures/Level_Cus_GP_Decors", decors);
  Start();
  // 5.5 frames at 24 per second reach frame 5, and with four heads 5 % 4 = 1 selects _001. The
  // half frame keeps the result away from a rounding edge.
  Step(5.5f / 24);
  EXPECT_EQ(At(1).spriteHead->name, "Decor_Generator_Head_001");

  // Even the last frame of one unit is required; without it the level is refused and the reason
  // names the sprite.
  std::erase(objects, "Unit_Runner_127");
  WriteAtlas("Textures/Level_GP_Objects", objects);
  EXPECT_EQ(Simulation::StartLevel(sketch.Text()).RefusalReason(),
            "Textures/Level_GP_Objects: the sprite Unit_Runner_127 is missing");
}

TEST_F(Loading, TheHumanWearsHisFactionsColourAndNoTwoSidesTheSame) {
  using namespace Fenwar2;
  ModelHandler_Application::Instance();
  ModelHandler_Player::Instance();
  ModelHandler_Game::Instance();
  ModelHandler_Faction::Instance();
  ModelHandler_Campaign::Instance();
  ModelHandler_Level::Instance();
  Resources::SetRepeatable(true);
  // Gives the handlers created above time to load a level; the assertion that follows ends the
  // test if none is ready.
  Testing::RunFrames(40);
  ASSERT_TRUE(level.IsLoaded() && !level.IsRefused());

  const auto colorOf = [](const char* name) {
    return Color32::From(Vesk::ModelBody_Game::Body().GetColorByName(name)->Color);
  };
  // A name that the game has no colour for wears the faction's colour from the data.
  for (const auto& [stored, worn] : {std::pair{"Blue", "Blue"}, {"", "Red"}, {"Unknown", "Red"}}) {
    Vesk::ModelBody_Faction::Head()->colorName.SetValue(stored);
    // Collects what side 2 wears over 30 loads. More than three different colours must turn up, so
    // the enemies' colours have to vary from load to load.
    std::set<uint32_t> firstEnemies;
    for (int load = 0; load < 30; ++load) {
      level.InitColors();
      EXPECT_EQ(level.Color32Values[0], colorOf("Gray"));
      EXPECT_EQ(level.Color32Values[1], colorOf(worn)) << stored;
      // White and black are entered first, so insertion fails for a side in either of them as well
      // as for two sides alike. The bits are stored as an integer, which a set can order.
      std::set taken = {std::bit_cast<uint32_t>(colorOf("White")), std::bit_cast<uint32_t>(colorOf("Black"))};
      for (int id = 0; id < kPlayerSlots; ++id)
        EXPECT_TRUE(taken.insert(std::bit_cast<uint32_t>(level.Color32Values[id])).second) << stored;
      firstEnemies.insert(std::bit_cast<uint32_t>(level.Color32Values[2]));
    }
    EXPECT_GT(firstEnemies.size(), 3u);
  }
}

}  // namespace
}  // namespace Kelvane::Zelt
