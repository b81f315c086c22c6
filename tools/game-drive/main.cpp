// game-drive: plays the real game from a script, with no display, for tests and screenshots.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <fmt/core.h>

#include "Driver.h"
#include "app/Game.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"
#include "platform/sdk/embedded/EmbeddedCloud.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kHelp = R"(Usage: game-drive [--seed N] [--size WxH] [--data DIR] [--frame-stats] SCRIPT

Runs the game at a fixed 1/30 s a frame, as fast as it can. SCRIPT is a file, or - for standard input.
The save folder and the language come from the environment, as in the game.

  --seed N       makes the run repeatable
  --size WxH     the window's pixels (1280x720)
  --data DIR     lays a folder over the shipped resources
  --frame-stats  draws every frame, and ends with the times of the frames since the last wait-layout

One command a line; # starts a comment line:
)";

struct Options {
  std::optional<std::uint64_t> seed;
  glm::ivec2 size{1280, 720};
  std::vector<std::filesystem::path> overlays;
  bool frameStats = false;
  std::string script;
};

constexpr std::string_view kProgram = "game-drive";

// Hands the status back, so that a caller can report and return in one statement.
int Fail(std::string_view reason, int status = EXIT_FAILURE) {
  Game::Say(kProgram, reason);
  return status;
}

std::optional<glm::ivec2> ParseSize(std::string_view text) {
  const auto sides = Text::Split(text, 'x');
  if (sides.size() != 2) return std::nullopt;
  // A side that isn't a number becomes 0, which the range check below refuses. For 0x720 the clamp
  // gives 1x720, which differs from the size, so the result is empty.
  const glm::ivec2 size(Text::ToNumber<int>(sides[0]).value_or(0), Text::ToNumber<int>(sides[1]).value_or(0));
  return size == glm::clamp(size, 1, Image::kLongestSide) ? std::optional(size) : std::nullopt;
}

/// Returns what is wrong, or nothing.
std::optional<std::string> ParseOptions(std::span<char*> arguments, Options& options) {
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    // Moves the loop's own index on, so that the value isn't read again as an argument. When the
    // option comes last, it yields an empty text instead of reading past the end.
    const auto value = [&]() -> std::string_view { return ++index < arguments.size() ? arguments[index] : ""; };
    if (argument == "--frame-stats") {
      options.frameStats = true;
    } else if (argument == "--seed") {
      options.seed = Text::ToNumber<std::uint64_t>(value());
      if (!options.seed) return "--seed takes a whole number";
    } else if (argument == "--size") {
      const auto size = ParseSize(value());
      if (!size) return "--size takes a size such as 1280x720";
      options.size = *size;
    } else if (argument == "--data") {
      std::error_code ignored;
      // The folder is added before it is checked. That does no harm to a run, as Main stops on the
      // returned fault and drops the options. The error code keeps a failed lookup from throwing.
      if (!std::filesystem::is_directory(options.overlays.emplace_back(value()), ignored))
        return "--data takes a folder";
    } else if (argument.starts_with("--") || !options.script.empty()) {
      return fmt::format("unknown argument \"{}\"", argument);
    } else {
      // A single dash gets here too, as it doesn't start with two. A second script doesn't: the
      // branch above reports it as unknown.
      options.script = argument;
    }
  }
  return options.script.empty() ? std::optional<std::string>("a script is needed") : std::nullopt;
}

// Takes the costs by value, as sorting them must not disturb the caller's list. The share must
// stay below 1: of 200 costs, 0.5 reads index 100, while 1 would read index 200, one past the
// last.
double Percentile(std::vector<HeadlessHost::FrameCost> costs, double HeadlessHost::FrameCost::*part, double share) {
  if (costs.empty()) return 0.0;
  std::ranges::sort(costs, {}, part);
  return costs[ToInt<std::size_t>(share * static_cast<double>(costs.size()))].*part;
}

bool PrintFrameStats(const std::vector<HeadlessHost::FrameCost>& costs) {
  using Cost = HeadlessHost::FrameCost;
  // Doubled braces are how fmt writes a literal brace. The result is one JSON object on a line of
  // its own.
  return Game::Print(
      kProgram, fmt::format("{{\"frames\":{},\"median_ms\":{:.3f},\"p99_ms\":{:.3f},"
                            "\"logic_median_ms\":{:.3f}}}\n",
                            costs.size(), Percentile(costs, &Cost::whole, 0.5), Percentile(costs, &Cost::whole, 0.99),
                            Percentile(costs, &Cost::beforeDrawing, 0.5)));
}

int RunScript(std::istream& script, HeadlessHost& host) {
  Driver driver(host);
  std::string line;
  // Every line is counted, also empty ones and comments, so the number in an error is the line's
  // place in the script.
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      driver.Execute(line);
      // Lets a program that reads the output through a pipe see each command's result before the
      // next command runs.
      std::fflush(stdout);
    } catch (const CommandError& error) {
      // The first command that fails ends the script. Other exceptions aren't caught here and
      // leave the function.
      return Fail(fmt::format("line {}: {}: {}", number, line, error.what()));
    }
  }
  // A read that fails on the standard input ends it as its end would: only the stream of the C library can tell.
  const bool isCut = script.bad() || (&script == &std::cin && std::ferror(stdin));
  return isCut ? Fail("the script can't be read") : EXIT_SUCCESS;
}

int Drive(const Options& options) {
  std::ifstream file;
  if (options.script != "-") file.open(options.script);
  // A stream that was never opened is still in a good state, so "-" passes this check and
  // is_open() then picks the standard input. A bad path is reported before Game::Play is called.
  if (!file) return Fail(fmt::format("the script \"{}\" can't be read", options.script));
  std::istream& script = file.is_open() ? file : std::cin;

  // Sets the shared state first and makes the host last. When frames can't be measured, it returns
  // null and leaves the reason in `error`.
  const auto open = [&options](std::string& error) -> std::unique_ptr<FrameHost> {
    if (options.seed) Random::Seed(*options.seed);
    for (const auto& folder : options.overlays) Resources::Overlay(folder);
    Resources::SetRepeatable(true);
    // Measuring frames switches this off, while the resources stay repeatable in both cases.
    sdk::EmbeddedCloud::isRepeatable = !options.frameStats;
    auto host = std::make_unique<HeadlessHost>(options.size.x, options.size.y);
    if (options.frameStats && !host->MeasureFrames()) {
      error = "OpenGL ES 3 is not available";
      return nullptr;
    }
    return host;
  };
  // The script runs on the notice too, so that it can be looked at.
  const auto run = [&options, &script](FrameHost& host) {
    // The cast relies on `open`, which makes no other kind of host.
    auto& headless = static_cast<HeadlessHost&>(host);
    int status = RunScript(script, headless);
    // Prints nothing and is called for its result alone: if it reports failure, a script that ran
    // to its end still fails. The statistics come after it, and only while the status is a
    // success.
    if (status == EXIT_SUCCESS && !Game::Print(kProgram, "")) status = EXIT_FAILURE;
    if (options.frameStats && status == EXIT_SUCCESS && !PrintFrameStats(headless.Costs())) status = EXIT_FAILURE;
    return status;
  };
  return Game::Play(kProgram, {open, run});
}

int Main(std::span<char*> arguments) {
  // Help is given only when asked for alone. Among other arguments, ParseOptions refuses --help as
  // unknown.
  if (arguments.size() == 1 && std::string_view(arguments[0]) == "--help") {
    return Game::Print(kProgram, fmt::format("{}{}", kHelp, Driver::DescribeCommands())) ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  Options options;
  // A wrong command line ends with status 2, which sets it apart from a run that failed.
  if (const auto fault = ParseOptions(arguments, options)) return Fail(*fault + "; try --help", kUsageError);
  return Drive(options);
}

}  // namespace
}  // namespace Kelvane::Fenwar2

int main(int argc, char** argv) {
  using namespace Kelvane::Fenwar2;
  // Drops the program's own name, so that Main sees only the arguments.
  return Game::Main(kProgram, [&] { return Main(std::span(argv, argc).subspan(1)); });
}
