#include <sstream>

#include "battle-sim/Command.h"
#include "platform/core/Files.h"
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

}  // namespace
}  // namespace Kelvane::Zelt
