/*
 * Runs the battle-sim command within the test process and checks its exit codes, its printed lines
 * and the routes of the shipped levels. The small tests write a map and orders to scratch files
 * and compare the text that comes back. The last test reduces the routes between each pair of
 * buildings to a count and a hash and compares these with a snapshot file, which the same test
 * rewrites when an environment variable is set.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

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
    // Replace() returns something that is false on success.
    EXPECT_FALSE(Files::Replace(path, text, Files::kSaveFile));
    return path;
  }

  /// The exit code, then both outputs up to the timings.
  static std::string Command(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    const int code = Simulation::RunCommand(arguments, out, out);
    // The timings differ from run to run, so they are cut off. Without them find() gives npos and
    // the whole output stays, as in a failed run.
    return std::to_string(code) + " " + out.str().substr(0, out.str().find(",\"load_ms\""));
  }
};

TEST_F(BattleSim, PrintsRoutesTicksAndTheOutcomeOfAScriptedBattle) {
  SketchRow({{1}, {2, "Outpost", 1, 2}});
  const std::string map = File("map.json", sketch.Text());
  // The orders needn't be sorted by time, and blank lines are skipped. The loss at 0 takes the
  // Outpost from 2 to 1.5 in the first tick. The attack at 0.5 shows in the second: of 10, one
  // marches, 4 wait, and the 5 at home grow to 5.5.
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
  // Two runs that fail alike would also be equal, so first make sure that a battle was printed.
  EXPECT_THAT(battle("5"), StartsWith("0 {\"tick\""));
  EXPECT_EQ(battle("5"), battle("5"));
  EXPECT_NE(battle("5"), battle("6"));
}

TEST_F(BattleSim, SaysWhyItCannotRun) {
  EXPECT_THAT(Command({"--level-file", File("map.json", "{\"Node\": {}}")}),
              testing::AllOf(StartsWith("1 "), HasSubstr("map.json"), HasSubstr("node 0: \"ID\" is missing")));
  EXPECT_THAT(Command({"--level", "Nowhere"}), StartsWith("1 "));
  // A level that can't be loaded exits with 1, a bad argument with 2.
  EXPECT_THAT(Command({"--level", "104_1", "--dt", "0"}), StartsWith("2 battle-sim: --dt"));
}

/// For each level, home and target: the number of their `--routes` lines and the 64-bit FNV-1a hash of them.
using RouteDigest = std::map<std::tuple<std::string, int, int>, std::pair<size_t, uint64_t>>;

constexpr char kRoutesSnapshot[] = FENWAR_TESTS_FOLDER "/engine/shipped-routes.txt";
constexpr char kRenewRoutes[] = "FENWAR_RENEW_ROUTES";

// Gives an empty digest if the file can't be opened, which the test checks for. Fields are split
// at whitespace, so a level's name can't contain any.
RouteDigest ReadRoutesSnapshot() {
  RouteDigest digest;
  std::ifstream file(kRoutesSnapshot);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream words(line);
    std::string level;
    int home = 0, target = 0;
    size_t routes = 0;
    uint64_t hash = 0;
    words >> level >> home >> target >> routes >> std::hex >> hash;
    digest[{level, home, target}] = {routes, hash};
  }
  return digest;
}

void WriteRoutesSnapshot(const RouteDigest& digest) {
  std::ofstream file(kRoutesSnapshot);
  file << "# The routes of every shipped level, written by BattleSim.EveryShippedLevelKeepsItsRoutes when "
       << kRenewRoutes
       << " is set.\n# level, home, target, their number of routes and the FNV-1a hash of their lines from battle-sim "
          "--routes.\n";
  // The map is sorted, so a renewed file differs only where routes did.
  for (const auto& [key, value] : digest) {
    file << fmt::format("{} {} {} {} {:016x}\n", std::get<0>(key), std::get<1>(key), std::get<2>(key), value.first,
                        value.second);
  }
}

TEST_F(BattleSim, EveryShippedLevelKeepsItsRoutes) {
  RouteDigest found;
  std::map<std::tuple<std::string, int, int>, std::string> lines;
  std::set<std::string> levels;
  for (const auto& file : std::filesystem::directory_iterator(Resources::Roots().front() / "Hosts/Level")) {
    const std::string level = file.path().stem();
    levels.insert(level);
    std::ostringstream out;
    // Ending at 0 s leaves the loading and the routes, without a battle.
    ASSERT_EQ(Simulation::RunCommand({"--level", level, "--routes", "--until", "0"}, out, out), 0) << out.str();
    std::istringstream routes(out.str());
    for (std::string line; std::getline(routes, line) && line.starts_with("{\"home\"");) {
      int home = -1, target = -1;
      ASSERT_EQ(std::sscanf(line.c_str(), R"({"home":%d,"target":%d)", &home, &target), 2) << line;
      // The first line of a pair starts its hash at the FNV-1a offset basis; later lines find the
      // entry and carry on from there. The order of a pair's routes therefore matters as well as
      // their content.
      auto& [count, hash] = found.try_emplace({level, home, target}, 0, 0xcbf29ce484222325).first->second;
      ++count;
      // The cast keeps a byte above 127 from being sign-extended into the upper bits of the hash.
      // The product is meant to wrap at 64 bits.
      for (const char c : line + '\n') hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
      lines[{level, home, target}] += line + '\n';
    }
  }
  // Any value renews, even 0 or an empty one, since only the variable's presence is tested. The
  // skip then keeps the run from passing as a comparison.
  if (std::getenv(kRenewRoutes)) {
    WriteRoutesSnapshot(found);
    GTEST_SKIP() << "renewed " << kRoutesSnapshot;
  }

  const RouteDigest expected = ReadRoutesSnapshot();
  ASSERT_FALSE(expected.empty()) << kRoutesSnapshot << " can't be read";
  std::set<std::string> snapshotLevels;
  for (const auto& entry : expected) snapshotLevels.insert(std::get<0>(entry.first));
  EXPECT_EQ(levels, snapshotLevels) << "the shipped levels differ from those of the snapshot";
  int changes = 0;
  // Counts each difference but prints only the first ten. The text comes from this run, as the
  // snapshot holds hashes alone; a pair that lost all its routes prints none.
  const auto report = [&](const std::tuple<std::string, int, int>& key, std::pair<size_t, uint64_t> was,
                          std::pair<size_t, uint64_t> is) {
    if (was == is || ++changes > 10) return;
    const auto& [level, home, target] = key;
    ADD_FAILURE() << fmt::format(
        "{}: the routes from building {} to building {} changed ({} routes, were {}); now:\n{}", level, home, target,
        is.first, was.first, lines[key]);
  };
  for (const auto& [key, was] : expected)
    report(key, was, found.contains(key) ? found[key] : std::pair<size_t, uint64_t>{});
  // Pairs in both were compared above, so only the new ones are left.
  for (const auto& [key, is] : found) {
    if (!expected.contains(key)) report(key, {}, is);
  }
  EXPECT_EQ(changes, 0) << "If the routes are meant to change, renew the snapshot with " << kRenewRoutes
                        << "=1 ctest --preset sanitize -R BattleSim.EveryShippedLevelKeepsItsRoutes, and check the "
                           "difference of "
                        << kRoutesSnapshot;
}

}  // namespace
}  // namespace Kelvane::Zelt
