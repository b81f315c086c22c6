/*
 * Turns a list of arguments into one or more battles and writes their course as JSON lines.
 * RunCommand reads the options, then seeds the dice and calls RunBattle once for each seed.
 * RunBattle loads the level, reads the orders against it and steps it until it has an outcome or
 * reaches the time limit. The level is one shared body that is loaded again for each run, and
 * orders point into its buildings, so they are read anew after each load. A Failure thrown on the
 * way carries its message and exit code up to RunCommand.
 */
#include "battle-sim/Command.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "battle-sim/Simulation.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"

namespace Kelvane::Simulation {
namespace {

using Building = Zelt::ModelHead_LevelBuilding;
using Side = Zelt::ModelHead_LevelPlayer;

constexpr char kUsage[] = R"(usage: battle-sim (--level NAME | --level-file F) [--seed N] [--dt S] [--until S]
                  [--player-skill V] [--no-ai] [--orders F] [--trace] [--routes]
                  [--seeds N] [--enemy-skill N] [--data FOLDER])";

/// Shorter steps vanish in the rounding of the level's clock before the time-out.
constexpr float kShortestStep = 0.0001f;
// Both limits are floats, and ReadNumber deduces from them which type --dt is parsed as.
constexpr float kLongestStep = 1000;

// The text ends up on the error stream, and exitCode becomes the result of RunCommand.
struct Failure : std::runtime_error {
  static constexpr int kRefused = 1;
  static constexpr int kBadInput = 2;

  Failure(int code, const std::string& reason) : std::runtime_error(reason), exitCode(code) {}
  int exitCode;
};

// Returns the failure instead of throwing it, so that callers write the throw themselves and the
// end of their path stays visible.
Failure BadInput(const std::string& reason) { return {Failure::kBadInput, reason}; }

// Both bounds are inclusive, and with the defaults negative numbers are refused. A NaN fails the
// comparisons and infinity exceeds the largest finite value, so neither gets through for floats.
// The second parameter only labels the message: an option's name, or the file and line of an
// order.
template <typename Number>
Number ReadNumber(std::string_view text, std::string_view what, Number least = 0,
                  Number most = std::numeric_limits<Number>::max()) {
  const std::optional<Number> number = Text::ToNumber<Number>(text);
  if (number && *number >= least && *number <= most) return *number;
  throw BadInput(fmt::format("{}: \"{}\" is not a number from {} to {}", what, text, least, most));
}

// Without further options this means one battle with seed 1, at 30 steps per second of game time.
struct Options {
  std::string level, levelFile, ordersFile, dataFolder;
  uint64_t seed = 1;
  uint64_t seeds = 1;
  float dt = 1.0f / 30;
  // Infinity keeps the time check in RunBattle true, so only an outcome ends the battle.
  float until = std::numeric_limits<float>::infinity();
  float playerSkill = 1;
  // When empty, the level's record keeps its own skill.
  std::optional<int> enemySkill;
  bool noAi = false, trace = false, routes = false;

  // Returns whether the name is a flag, which tells ReadOptions that no value follows. The
  // assignment inside the condition sets the flag and yields true.
  bool SetFlag(std::string_view name) {
    bool* flag = name == "--no-ai" ? &noAi : name == "--trace" ? &trace : name == "--routes" ? &routes : nullptr;
    return flag && (*flag = true);
  }

  // An option given twice keeps its last value. Where no number type is spelled out, the bounds
  // decide it: 0 and 10000 read an int, 0.01f and 100.0f a float.
  void Set(const std::string& name, const std::string& value) {
    // clang-format off
    if (name == "--level") level = value;
    else if (name == "--level-file") levelFile = value;
    else if (name == "--orders") ordersFile = value;
    else if (name == "--data") dataFolder = value;
    else if (name == "--seed") seed = ReadNumber<uint64_t>(value, name);
    else if (name == "--seeds") seeds = ReadNumber<uint64_t>(value, name, 1);
    else if (name == "--dt") dt = ReadNumber(value, name, kShortestStep, kLongestStep);
    else if (name == "--until") until = ReadNumber<float>(value, name);
    else if (name == "--player-skill") playerSkill = ReadNumber(value, name, 0.01f, 100.0f);
    else if (name == "--enemy-skill") enemySkill = ReadNumber(value, name, 0, 10000);
    else throw BadInput(fmt::format("unknown option {}\n{}", name, kUsage));
    // clang-format on
  }
};

// A flag takes one argument and anything else takes two. For "--no-ai --level X", index 0 is a
// flag, then index 1 is the name and index 2 its value.
Options ReadOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t index = 0; index < arguments.size(); ++index) {
    const std::string& name = arguments[index];
    if (options.SetFlag(name)) continue;
    // Steps on to the value. An unknown word at the very end also fails here, while one with a
    // word after it is refused by Set.
    if (++index == arguments.size())
      throw BadInput(fmt::format("{} is no option, or lacks its value\n{}", name, kUsage));
    options.Set(name, arguments[index]);
  }
  // The two sides are equal when both level options are missing or both are given, so exactly one
  // of them passes.
  if (options.level.empty() == options.levelFile.empty()) throw BadInput(kUsage);
  // The skill is written into a shipped level's record, and StartLevel accepts no record to write
  // it into.
  if (options.enemySkill && options.level.empty()) throw BadInput("--enemy-skill needs --level");
  return options;
}

// A null tap marks an attack, which then needs a target. The pointers lead into the loaded level,
// so an order must not outlive its buildings.
struct Order {
  float time = 0;
  Building* building = nullptr;
  Building* target = nullptr;         ///< Of an attack.
  void (Building::*tap)() = nullptr;  ///< Otherwise.
};

// "12.5 attack 0 3" sends building 0 against building 3 once the clock reaches 12.5, and "3 gain
// 2" taps building 2 at 3.
Order ReadOrder(const std::vector<std::string>& words, const std::string& place, const Level& level) {
  constexpr std::pair<std::string_view, void (Building::*)()> kTaps[] = {
      {"gain", &Building::ClickGain}, {"loss", &Building::ClickLoss}, {"hate", &Building::ClickHate}};
  // Buildings are numbered by their place in the level's list, the same order as in TraceLine, and
  // not by the IDs that RouteLine prints. The size is cast to int before 1 is taken off, so an
  // empty list gives an upper bound of -1 and refuses every number.
  const auto building = [&](size_t word) {
    return level._buildings[ReadNumber(words[word], place, 0, static_cast<int>(level._buildings.size()) - 1)];
  };
  const auto time = ReadNumber<float>(words[0], place);
  if (words.size() == 4 && words[1] == "attack") return {time, building(2), building(3)};
  for (const auto& [verb, tap] : kTaps) {
    if (words.size() == 3 && words[1] == verb) return {time, building(2), nullptr, tap};
  }
  throw BadInput(place + ": expected \"TIME attack HOME TARGET\" or \"TIME gain|loss|hate BUILDING\"");
}

// No file name means no orders. The lines need not be sorted by time, since GiveDueOrders looks
// through all of them at each step.
std::vector<Order> ReadOrders(const std::string& file, const Level& level) {
  if (file.empty()) return {};
  std::string why;
  const std::optional<std::string> text = Files::Read(file, Files::kDataFile, &why);
  if (!text) throw BadInput(file + ": cannot be read: " + why);
  std::vector<Order> orders;
  int number = 0;
  for (const std::string_view line : Text::Split(*text, '\n')) {
    // Counts blank lines and comments too, so the number in a message matches the line in the
    // file.
    ++number;
    // The stream splits at any white space, so tabs work and a carriage return at the end of a
    // line drops out.
    std::istringstream stream{std::string(line)};
    const std::vector<std::string> words(std::istream_iterator<std::string>(stream), {});
    if (words.empty() || words.front().starts_with('#')) continue;
    orders.push_back(ReadOrder(words, fmt::format("{}:{}", file, number), level));
  }
  return orders;
}

/// Carries out the orders whose time has come, in file order, and forgets them.
void GiveDueOrders(std::vector<Order>& orders, Level& level) {
  // Evaluated once to carry out an order and again to erase it. The clock must stand still in
  // between, or an order could be erased without having been given.
  const auto isDue = [&](const Order& order) { return level.Time >= order.time; };
  for (const Order& order : orders) {
    if (!isDue(order)) continue;
    if (order.tap) {
      (order.building->*order.tap)();
    } else {
      level.Attack(*order.building, *order.target);
    }
  }
  // Erasing waits until the loop is over, because removing elements inside it would invalidate its
  // iterators.
  std::erase_if(orders, isDue);
}

// The description of each element goes in as it is, so text would have to bring its own quotes. An
// empty range gives "[]".
template <typename Range, typename Describe>
std::string JsonList(const Range& range, Describe describe) {
  std::string list;
  for (const auto& element : range) list += fmt::format("{}{}", list.empty() ? "" : ",", describe(element));
  return "[" + list + "]";
}

// Each zone becomes a pair of its building's ID and a list of lengths. Doubled braces in the
// format stand for single ones in the output.
std::string RouteLine(const Zelt::LevelRoute& route) {
  const auto zone = [](const Zelt::LevelZone& z) {
    return fmt::format("[{},[{}]]", z.self->ID, fmt::join(z.length, ","));
  };
  return fmt::format(R"({{"home":{},"target":{},"way":{},"length":{},"zones":{}}})", route.Home().ID, route.Target().ID,
                     JsonList(route.way, [](const Building* building) { return building->ID; }), route.length,
                     JsonList(route.zones, zone));
}

void PrintRoutes(const Level& level, std::ostream& out) {
  for (const Building* home : level._buildings) {
    for (const auto& toTarget : home->listOfRoutes) {
      for (const auto& route : toTarget) out << RouteLine(route) << '\n';
    }
  }
}

// A building is a bare array whose values are known only by position, so inserting or reordering
// them breaks whoever reads the trace.
std::string TraceLine(const Level& level) {
  const auto state = [](const Building* b) {
    return fmt::format("[{},{},{},{},{}]", b->playerID, b->level, b->CurrentPopulation, b->ReservePopulation,
                       b->chargeUpgrade);
  };
  return fmt::format(R"({{"tick":{},"units":{},"buildings":{}}})", level.FrameCounter, level._units.size(),
                     JsonList(level._buildings, state));
}

// The time is the level's own clock, while the two millisecond values are real time and differ
// between runs of the same seed.
std::string OutcomeLine(const Level& level, long steps, double loadMs, double runMs) {
  // Takes a pointer to a counter, so one function lists both the killed and the lost units, in the
  // order of the players.
  const auto counters = [&](int Side::*counter) {
    return JsonList(level._players, [counter](const auto& side) { return (*side).*counter; });
  };
  // The first flag that is set wins. "running" remains when the time limit stopped the battle.
  const char* outcome = level.IsVictory ? "victory" : level.IsDraw ? "draw" : level.IsDefeat ? "defeat" : "running";
  return fmt::format(
      R"({{"outcome":"{}","time":{},"steps":{},"killed":{},"lost":{},"load_ms":{:.3f},"run_ms":{:.3f}}})", outcome,
      level.Time, steps, counters(&Side::counterKilledUnits_All), counters(&Side::counterLostUnits_All), loadMs, runMs);
}

// ReadOptions has made sure that exactly one source is named. A level file that can't be read
// counts as a refused level with code 1, unlike an orders file, which gives code 2.
Level& StartChosenLevel(const Options& options) {
  if (options.level.empty()) {
    std::string why;
    const std::optional<std::string> text = Files::Read(options.levelFile, Files::kDataFile, &why);
    if (!text) throw Failure(Failure::kRefused, options.levelFile + ": cannot be read: " + why);
    return StartLevel(*text, options.playerSkill);
  }
  const Record record = FindShippedLevel(options.level);
  if (!record) throw Failure(Failure::kRefused, "no campaign has a level named " + options.level);
  // Must precede the start, which loads from this record. FindShippedLevel builds a new record at
  // each call, so the change doesn't carry over to the next run.
  record->enemy0Skill = options.enemySkill.value_or(record->enemy0Skill);
  return StartShippedLevel(record, options.playerSkill);
}

// Starts on construction. The steady clock never runs backwards, even if the system time is
// changed.
class Stopwatch {
 public:
  double Milliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

void RunBattle(const Options& options, std::ostream& out) {
  const Stopwatch loading;
  Level& level = StartChosenLevel(options);
  const double loadMs = loading.Milliseconds();
  // Starting a level returns normally even if it was refused, so this check comes before anything
  // uses its buildings. One of the two names in the message is empty, so printing both shows the
  // chosen one.
  if (level.IsRefused()) {
    throw Failure(Failure::kRefused,
                  fmt::format("{}{} is refused: {}", options.level, options.levelFile, level.RefusalReason()));
  }
  std::vector<Order> orders = ReadOrders(options.ordersFile, level);
  if (options.noAi) SwitchOffComputer(level);
  if (options.routes) PrintRoutes(level, out);

  const Stopwatch running;
  long steps = 0;
  // Counts calls of Update, not ticks. Orders go out before each update, so those for time 0
  // precede the first one.
  for (; !level.HasOutcome() && level.Time < options.until; ++steps) {
    GiveDueOrders(orders, level);
    const int ticks = level.FrameCounter;
    level.Update(options.dt, options.dt);
    // A step that leaves the frame counter unchanged prints nothing, and a step gives at most one
    // line however far the counter moves.
    if (options.trace && level.FrameCounter != ticks) out << TraceLine(level) << '\n';
  }
  out << OutcomeLine(level, steps, loadMs, running.Milliseconds()) << '\n';
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
  // A refusal is reported once, below.
  Log::SetSink([](Log::Level, std::string_view) {});
  try {
    const Options options = ReadOptions(arguments);
    // The first root holds the sources. Without the baked one, no picture is loaded.
    Resources::SetRoots(
        {options.dataFolder.empty() ? Resources::Roots().front() : std::filesystem::path(options.dataFolder)});
    // "--seed 5 --seeds 3" plays the seeds 5, 6 and 7. Seeding comes before RunBattle, so it
    // covers the loading as well.
    for (uint64_t run = 0; run < options.seeds; ++run) {
      Random::Seed(options.seed + run);
      RunBattle(options, out);
    }
    return 0;
  } catch (const Failure& failure) {
    // A failure ends the remaining runs too, but lines already written for earlier seeds stay in
    // the output.
    errors << "battle-sim: " << failure.what() << '\n';
    return failure.exitCode;
  }
}

}  // namespace Kelvane::Simulation
