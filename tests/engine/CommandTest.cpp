#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>

#include "battle-sim/Command.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "tests/engine/Battle.h"
#include "tests/support/Support.h"

namespace Kelvane::Zelt {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class BattleSim : public Battle {
 protected:
  static std::string File(const char* name, std::string_view text) {
    const auto path = Testing::ScratchFolder() / name;
    EXPECT_FALSE(Files::Replace(path, text));
    return path;
  }

  /// The exit code, then both outputs up to the timings.
  static std::string Command(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    const int code = Simulation::RunCommand(arguments, out, out);
    return std::to_string(code) + " " + out.str().substr(0, out.str().find(",\"load_ms\""));
  }
};

TEST_F(BattleSim, PrintsRoutesTicksAndTheOutcomeOfAScriptedBattle) {
  SketchRow({{1}, {2, "Outpost", 1, 2}});
  const std::string map = File("map.json", sketch.Text());
  const std::string orders = File("orders.txt", "0.5 attack 0 1\n\n0 loss 1\n");
  EXPECT_EQ(Command({"--level-file", map, "--no-ai", "--orders", orders, "--routes", "--trace", "--dt", "0.5",
                     "--until", "1"}),
            R"(0 {"home":0,"target":1,"way":[1],"length":400,"zones":[[1,[110,120,130,140,150]]]}
{"home":1,"target":0,"way":[0],"length":400,"zones":[[1,[109.99997,120,129.99997,140,149.99997]]]}
{"tick":1,"units":0,"buildings":[[1,1,10,0,0.5],[2,1,1.5,0,0]]}
{"tick":2,"units":1,"buildings":[[1,1,5.5,4,0.5],[2,1,1.5,0,0]]}
{"outcome":"running","time":1,"steps":2,"killed":[0,0,0,0,0],"lost":[0,0,0,0,0])");
  EXPECT_THAT(Command({"--level-file", map, "--no-ai", "--orders", orders}), HasSubstr(R"("outcome":"victory")"));
  EXPECT_THAT(Command({"--level-file", map, "--orders", File("bad.txt", "\n1 attack 0 7")}), HasSubstr("bad.txt:2"));
}

TEST_F(BattleSim, TheSameSeedGivesTheSameBattle) {
  const auto battle = [](const char* seed) {
    return Command({"--level", "104_1", "--trace", "--until", "120", "--seed", seed});
  };
  EXPECT_THAT(battle("5"), StartsWith("0 {\"tick\""));
  EXPECT_EQ(battle("5"), battle("5"));
  EXPECT_NE(battle("5"), battle("6"));
}

TEST_F(BattleSim, SaysWhyItCannotRun) {
  EXPECT_THAT(Command({"--level-file", File("map.json", "{\"Node\": {}}")}),
              testing::AllOf(StartsWith("1 "), HasSubstr("map.json"), HasSubstr("node 0: \"ID\" is missing")));
  EXPECT_THAT(Command({"--level", "Nowhere"}), StartsWith("1 "));
  EXPECT_THAT(Command({"--level", "104_1", "--dt", "0"}), StartsWith("2 battle-sim: --dt"));
}

TEST_F(BattleSim, EveryShippedLevelKeepsItsRoutes) {
  // The route lines of `--routes` on each level: their number and their 64-bit FNV-1a hash.
  const struct {
    std::string_view level;
    size_t routes;
    uint64_t hash;
  } expected[] = {
      {"001_0", 20, 0xf5bdfc35e299b9ab},   {"002_0", 84, 0xc6ee05df628c9f19},   {"003_0", 182, 0x696fbf29e21deefb},
      {"004_0", 112, 0x67c35b65f2d85b5a},  {"005_0", 468, 0x368af0914bf53ce2},  {"101_0", 526, 0xc2da77afe5a4ea57},
      {"101_1", 526, 0xc2da77afe5a4ea57},  {"102_0", 518, 0x247b064dd9d03970},  {"102_1", 518, 0x247b064dd9d03970},
      {"103_0", 716, 0x56a81302f604c765},  {"103_1", 716, 0x56a81302f604c765},  {"104_0", 942, 0x4c6fa870ae3dbfe7},
      {"104_1", 942, 0x4c6fa870ae3dbfe7},  {"105_0", 208, 0x82f9cf88fbc73730},  {"105_1", 208, 0x82f9cf88fbc73730},
      {"106_0", 370, 0xbeb7166dc66f218b},  {"106_1", 370, 0xbeb7166dc66f218b},  {"107_0", 524, 0x7efdea263419262c},
      {"107_1", 524, 0x7efdea263419262c},  {"108_0", 1330, 0x0c6869e6b48b9617}, {"108_1", 1330, 0x0c6869e6b48b9617},
      {"109_0", 220, 0x757b77113c3aae2f},  {"109_1", 220, 0x757b77113c3aae2f},  {"110_0", 2524, 0x0acfe166a64ee9e6},
      {"110_1", 2524, 0x0acfe166a64ee9e6}, {"111_0", 1160, 0x48c1830118330401}, {"111_1", 1160, 0x48c1830118330401},
      {"112_0", 1008, 0x073b1476e1dfe81d}, {"112_1", 1008, 0x073b1476e1dfe81d}, {"113_0", 1076, 0xdb7c85558dd9e081},
      {"113_1", 1076, 0xdb7c85558dd9e081}, {"114_0", 1726, 0x4ad709ec83fdf54d}, {"114_1", 1726, 0x4ad709ec83fdf54d},
      {"115_0", 1012, 0x4f023a34f160c4fe}, {"115_1", 1012, 0x4f023a34f160c4fe}, {"116_0", 2708, 0xaf807b4e7ff8efbb},
      {"116_1", 2708, 0xaf807b4e7ff8efbb}, {"117_0", 774, 0x3f069daad5ded2a3},  {"117_1", 774, 0x3f069daad5ded2a3},
      {"118_0", 2170, 0x5c8f02e6115c10b4}, {"118_1", 2170, 0x5c8f02e6115c10b4}, {"119_0", 1606, 0x667053fa3dcf5b33},
      {"119_1", 1606, 0x667053fa3dcf5b33}, {"120_0", 5068, 0x1c715e6bb58ab2e8}, {"120_1", 5068, 0x1c715e6bb58ab2e8},
  };
  std::set<std::string> shipped;
  for (const auto& file : std::filesystem::directory_iterator(Resources::Roots().front() / "Hosts/Level")) {
    shipped.insert(file.path().stem());
  }
  std::set<std::string> checked;
  for (const auto& [name, routes, hash] : expected) {
    SCOPED_TRACE(name);
    checked.emplace(name);
    std::ostringstream out;
    ASSERT_EQ(Simulation::RunCommand({"--level", std::string(name), "--routes", "--until", "0"}, out, out), 0);
    const std::string lines = out.str().substr(0, out.str().rfind("{\"outcome\""));
    uint64_t fnv = 0xcbf29ce484222325;
    for (const char c : lines) fnv = (fnv ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    EXPECT_EQ(std::pair(static_cast<size_t>(std::ranges::count(lines, '\n')), fnv), std::pair(routes, hash));
  }
  EXPECT_EQ(checked, shipped);
}

}  // namespace
}  // namespace Kelvane::Zelt
