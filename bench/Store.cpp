// What a frame costs the persistent store, with 5,000 entries that each have a field listening.
#include <deque>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "model/ModelHead_Level.h"

namespace Kelvane {
namespace {

constexpr std::size_t kEntries = 5000;

std::deque<VeskFieldInt>& Fields() {
  static Vesk::ModelHead_Level owner;
  static std::deque<VeskFieldInt> fields;
  if (!fields.empty()) return fields;

  // Nothing is flushed, but the store must not read the player's save either.
  ::setenv("XDG_DATA_HOME", (std::filesystem::temp_directory_path() / "fenwar2-bench").c_str(), 1);
  for (std::size_t i = 0; i < kEntries; ++i) {
    constexpr const char* kCampaign =
        "Application<Default>:Player<Default>:Game<Default>:Faction<Druids>:Campaign<1xx>:";
    fields.emplace_back(owner, fmt::format("{}Level<{}>:HighScore", kCampaign, i), 0);
  }
  VeskPrefs::ApplyChanges(true);
  return fields;
}

/// Writing, applying, announcing and handing to the cloud, for that many changes a frame.
void Frame(benchmark::State& state) {
  constexpr std::size_t kStride = 37;
  auto& fields = Fields();
  std::size_t next = 0;
  for ([[maybe_unused]] const auto frame : state) {
    for (int change = 0; change < state.range(0); ++change) fields[(next += kStride) % kEntries].IncValue(1);
    VeskPrefs::ApplyChanges(true);
  }
}
BENCHMARK(Frame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane
