// bake: turns the sources of art and sound in data/ into the textures, atlases and clips that the game loads.

#include <charconv>
#include <exception>
#include <span>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "bake/backdrop/BackdropJobs.h"
#include "bake/core/Baker.h"
#include "bake/core/Parallel.h"
#include "bake/figures/FigureJobs.h"
#include "bake/interface/InterfaceJobs.h"
#include "bake/land/LandJobs.h"
#include "bake/sound/SoundJobs.h"

namespace Kelvane::Bake {
namespace {

// Printed as an argument and not as a format string, so braces in it would do no harm.
// ParseOptions does not read it: a new option needs a branch there and a line here.
constexpr std::string_view kUsage = R"(Usage: bake [options]
Bakes whatever is missing or out of date.

  --only PATTERN  only the jobs whose name contains PATTERN (* and ? are wildcards); may be repeated
  --jobs N        use N threads (default: one a core)
  --out DIR       bake into DIR (default: build/content)
  --force         bake even what is up to date
  --list          print the names of the jobs and bake nothing
  --help          print this text
)";

// Starts from the values that hold when an option is absent. Only the settings travel on to
// BakeJobs; the other members steer Run.
struct Options {
  BakeSettings settings{.projectFolder = PROJECT_FOLDER, .contentFolder = CONTENT_FOLDER};
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  bool list = false;
  bool help = false;
};

int ParseThreadCount(std::string_view text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), count);
  // from_chars stops at the first character that is no digit, so "8x" parses as 8 and is caught by
  // the end check. Empty text and a number too big for an int come back as errors, and 0 and -2
  // fail the last test.
  if (error != std::errc{} || end != text.end() || count < 1) {
    throw std::invalid_argument(fmt::format("--jobs needs a positive number, not \"{}\"", text));
  }
  return count;
}

Options ParseOptions(std::span<char*> arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    // Steps the loop's own index, so that the loop does not read the value as an option. The
    // message still names the right option, which was taken before the step.
    const auto value = [&] {
      if (++i == arguments.size()) throw std::invalid_argument(fmt::format("{} needs a value", option));
      return arguments[i];
    };
    if (option == "--only") {
      options.settings.patterns.emplace_back(value());
    } else if (option == "--jobs") {
      options.threads = ParseThreadCount(value());
    } else if (option == "--out") {
      options.settings.contentFolder = value();
    } else if (option == "--force") {
      options.settings.force = true;
    } else if (option == "--list") {
      options.list = true;
    } else if (option == "--help") {
      options.help = true;
    } else {
      throw std::invalid_argument(fmt::format("unknown option \"{}\"; try --help", option));
    }
  }
  return options;
}

/// Each area has a folder beside this file.
void AddAllJobs(JobList& jobs) {
  AddFigureJobs(jobs);
  AddLandJobs(jobs);
  AddInterfaceJobs(jobs);
  AddBackdropJobs(jobs);
  AddSoundJobs(jobs);
}

bool Run(const Options& options) {
  // Comes before the job list is built, which looks through the source folders, so help needs none
  // of them.
  if (options.help) {
    fmt::print("{}", kUsage);
    return true;
  }
  JobList jobs(options.settings.projectFolder);
  AddAllJobs(jobs);
  if (options.list) {
    for (const Job* job : jobs.Matching(options.settings.patterns)) fmt::print("{}\n", job->name);
    return true;
  }
  SetThreadLimit(options.threads);
  return BakeJobs(jobs, options.settings);
}

}  // namespace
}  // namespace Kelvane::Bake

int main(int count, char** arguments) {
  using namespace Kelvane::Bake;
  try {
    // The exit code is 0 when all went well, 1 when BakeJobs returned false and 2 when something
    // threw, a bad option included. subspan(1) drops the program's name.
    return Run(ParseOptions(std::span(arguments, count).subspan(1))) ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "bake: {}\n", error.what());
    return 2;
  }
}
