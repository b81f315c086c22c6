// fuzz: feeds a target its samples and then mutations of them, keeping those that reach new branches.

#include <algorithm>
#include <bit>
#include <fstream>
#include <set>

#include <unistd.h>

#include "Mutator.h"
#include "Targets.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"

namespace Kelvane::Fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;
constexpr unsigned kHangSeconds = 60;
constexpr std::string_view kHelp = R"(Usage: fuzz json|format|markup|store|level|cloud RUNS [SEED]

The samples are the files in tests/fuzz/corpus/TARGET and the game's own data.
After a crash or a hang, the input is in fuzz-TARGET-SEED.input in the current folder.
)";

struct Target {
  std::string_view name;
  void (*run)(std::string_view);
  /// A folder or file of the game's data that adds samples. A text table gives one for each line with markup.
  std::string_view gameData;
};

constexpr Target kTargets[] = {
    {"json", ReadJson, "Hosts"}, {"format", FormatText, "Texts/en_US.txt"}, {"markup", ShowMarkup, "Texts/en_US.txt"},
    {"store", ReadStore, {}},    {"level", PlayLevel, "Hosts/Level"},       {"cloud", TalkToCloud, {}},
};

/// How often the running input took each branch, by a hash of where it leads from and to.
std::uint8_t branchCounts[1 << 14];

std::vector<std::string> Samples(const Target& target) {
  std::set<std::string> samples;
  const auto addFolder = [&](const fs::path& folder) {
    std::error_code noFolder;
    for (const auto& file : fs::recursive_directory_iterator(folder, noFolder)) {
      if (const auto bytes = Files::Read(file, Files::kDataFile)) samples.insert(*bytes);
    }
  };
  addFolder(fs::path(FUZZ_CORPUS) / target.name);
  if (!target.gameData.empty()) {
    const fs::path data = Resources::Roots().front() / target.gameData;
    addFolder(data);
    const std::string table = Files::Read(data, Files::kDataFile).value_or("");
    for (const std::string_view line : Text::Split(table, '\n')) {
      if (line.find_first_of("{[") != line.npos) samples.emplace(line.substr(line.find('=') + 1));
    }
  }
  return {samples.begin(), samples.end()};
}

class Fuzzer {
 public:
  Fuzzer(const Target& target, std::uint64_t seed)
      : _target(target), _seed(seed), _inputFile(fmt::format("fuzz-{}-{}.input", target.name, seed)) {}

  void Run(long runs) {
    Random::Seed(_seed);
    std::vector<std::string> corpus = Samples(_target);
    const std::size_t sampleCount = corpus.size();
    Require(sampleCount > 0, "the target has samples");
    for (const std::string& sample : corpus) Try(sample);

    Mutator mutator;
    for (long run = 0; run < runs; ++run) {
      if (std::string input = mutator.Next(corpus); Try(input)) corpus.push_back(std::move(input));
    }
    fs::remove(_inputFile);
    fmt::print("{}: {} samples, {} mutations of which {} were kept, {} branches\n", _target.name, sampleCount, runs,
               corpus.size() - sampleCount,
               std::ranges::count_if(_seenMagnitudes, [](auto seen) { return seen != 0; }));
  }

 private:
  /// Returns whether the input took a new branch, or an old one far more or less often than any before.
  bool Try(std::string_view input) {
    // Written beforehand, it survives every way of dying.
    std::ofstream(_inputFile, std::ios::binary) << input;
    // A block of exactly its size lets the sanitizer see a read past the end.
    const std::vector<char> bytes(input.begin(), input.end());
    std::ranges::fill(branchCounts, 0);
    ::alarm(kHangSeconds);
    _target.run({bytes.data(), bytes.size()});
    return NoteBranches();
  }

  [[gnu::no_sanitize("address", "undefined")]] bool NoteBranches() {
    bool isNew = false;
    std::uint8_t* seen = _seenMagnitudes;
    for (const std::uint8_t count : branchCounts) {
      if (count != 0 && (*seen & std::bit_floor(count)) == 0) {
        *seen |= std::bit_floor(count);
        isNew = true;
      }
      ++seen;
    }
    return isNew;
  }

  const Target& _target;
  std::uint64_t _seed;
  fs::path _inputFile;
  std::uint8_t _seenMagnitudes[std::size(branchCounts)] = {};
};

int Main(std::span<char*> arguments) {
  const auto argument = [&](std::size_t index, const char* fallback) {
    return std::string_view(index < arguments.size() ? arguments[index] : fallback);
  };
  const Target* target = std::ranges::find(kTargets, argument(0, ""), &Target::name);
  const auto runs = Text::ToNumber<long>(argument(1, ""));
  const auto seed = Text::ToNumber<std::uint64_t>(argument(2, "1"));
  if (target == std::end(kTargets) || !runs || !seed) {
    fmt::print(stderr, "{}", kHelp);
    return kUsageError;
  }
  // The level target opens the store, which must not be a player's.
  ::setenv("XDG_DATA_HOME", "/dev/null", 1);
  Log::SetSink([](Log::Level, std::string_view) {});
  Fuzzer(*target, *seed).Run(*runs);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Kelvane::Fuzz

/// The compiler calls this on every branch of the guiding sources.
extern "C" [[gnu::no_sanitize("address", "undefined")]] void __sanitizer_cov_trace_pc() {  // NOLINT
  using Kelvane::Fuzz::branchCounts;
  static std::uintptr_t previous = 0;
  // Relative to the program, so that a run is the same wherever that is loaded.
  const auto place =
      reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) - reinterpret_cast<std::uintptr_t>(&branchCounts);
  std::uint8_t& count = branchCounts[(place ^ previous) % sizeof branchCounts];
  if (count < UINT8_MAX) ++count;
  previous = place >> 1;
}

int main(int argc, char** argv) { return Kelvane::Fuzz::Main(std::span(argv, argc).subspan(1)); }
