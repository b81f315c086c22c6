// The battle engine's speed: a whole battle, the routes, and the cost and allocations of one step.
#include <algorithm>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "battle-sim/Simulation.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace {

thread_local size_t allocations = 0;

}  // namespace

// Out of line, or the compiler takes these for a mismatched pair.
[[gnu::noinline]] void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t /*size*/) noexcept { std::free(memory); }

namespace Kelvane::Simulation {
namespace {

constexpr float kStep = 1.0f / 30;

/// The largest shipped map: four sides, 22 buildings.
Level& StartLargestMap() {
  Resources::SetRoots({Resources::Roots().front()});
  return StartShippedLevel(FindShippedLevel("120_0"));
}

void WholeBattle(benchmark::State& state) {
  double levelSeconds = 0;
  uint64_t seed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Random::Seed(++seed);
    Level& level = StartLargestMap();
    state.ResumeTiming();
    // With nobody human, the battle goes on for the full time whoever falls.
    level.humanID = 0;
    while (level.Time < level.timeOut) level.Update(kStep, kStep);
    levelSeconds += level.Time;
  }
  state.counters["times_real_time"] = benchmark::Counter(levelSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(10);

void Routes(benchmark::State& state) {
  Level& level = StartLargestMap();
  for (auto _ : state) level.OptimizePathFind();
}
BENCHMARK(Routes)->Unit(benchmark::kMillisecond);

/// A step with this many units on a road too long for any to arrive.
void StepWithUnits(benchmark::State& state) {
  LevelSketch sketch;
  sketch.Link({sketch.Building({0, 0}, 1), sketch.Building({1e7f, 1e6f}, 2)});
  Level& level = StartLevel(sketch.Text());
  SwitchOffComputer(level);
  level.humanID = 0;
  while (std::ssize(level._units) < state.range(0)) {
    level._buildings[0]->CurrentPopulation = 20;
    level.Attack(*level._buildings[0], *level._buildings[1]);
    while (level._buildings[0]->ReservePopulation > 0) level.Update(0.5f, 0.5f);
  }
  for (auto _ : state) level.Update(kStep, kStep);
  state.SetItemsProcessed(state.iterations() * std::ssize(level._units));
}
BENCHMARK(StepWithUnits)->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond)->Iterations(3'000);

/// Fails if a step allocates although it neither ticks nor creates an object.
void QuietStepAllocations(benchmark::State& state) {
  Level& level = StartLargestMap();
  level.humanID = 0;
  static bool created = false;
  level.onAddUnit += [](auto&) { created = true; };
  level.onAddDecor += [](auto&) { created = true; };
  size_t inQuietSteps = 0;
  for (auto _ : state) {
    created = false;
    const int ticks = level.FrameCounter;
    const size_t before = allocations;
    level.Update(kStep, kStep);
    if (!created && level.FrameCounter == ticks) inQuietSteps += allocations - before;
  }
  state.counters["allocations"] = static_cast<double>(inQuietSteps);
  if (inQuietSteps > 0) state.SkipWithError("a quiet step allocated");
}
BENCHMARK(QuietStepAllocations)->Unit(benchmark::kMicrosecond)->Iterations(27'000);

}  // namespace
}  // namespace Kelvane::Simulation
