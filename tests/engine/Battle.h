// The fixture of the engine's tests: sketch a small level, start it, step it.
#pragma once

#include <gmock/gmock.h>

#include "battle-sim/Simulation.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace Kelvane::Zelt {

class Battle : public testing::Test {
 protected:
  using Building = ModelHead_LevelBuilding;
  using Unit = ModelHead_LevelUnit;
  using Side = ModelHead_LevelPlayer;

  static constexpr float kStep = 1.0f / 32;

  Battle() {
    level.humanID = 1;
    Random::Seed(1);
    Resources::SetRoots({Resources::Roots().front()});
  }

  /// Starts the sketch with nobody played by the computer and with no outcome to end it: with nobody human, a level
  /// needs only one side.
  void Start() { StartAs(0); }

  void StartWithOutcomes() { StartAs(1); }

  void StartAs(int humanID) {
    level.humanID = humanID;
    Simulation::SwitchOffComputer(Simulation::StartLevel(sketch.Text()));
    ASSERT_EQ(level.RefusalReason(), "");
  }

  /// Buildings on a straight road, 400 units apart, so that no tower reaches its neighbour.
  struct Plot {
    int owner;
    std::string_view kind = "Town";
    int level = 1;
    int population = 10;
  };
  void SketchRow(std::initializer_list<Plot> plots) {
    sketch = {};
    float x = 0;
    for (const Plot& plot : plots) {
      const int node = sketch.Building({x, 0}, plot.owner, plot.kind, plot.level, plot.population);
      if (node > 0) sketch.Link({node - 1, node});
      x += 400;
    }
  }

  void Step(float seconds = kStep) { level.Update(seconds, seconds); }

  void Run(float seconds) {
    for (float done = 0; done < seconds; done += kStep) Step();
  }

  /// Stops all growth, so that populations change only by armies.
  void FreezeGrowth() { level.buildingSpeed = {}; }

  Building& At(int id) { return *level._buildings.at(id); }

  /// Launches an army and returns its leader.
  Unit& Launch(int home, int target) {
    EXPECT_TRUE(level.Attack(At(home), At(target)));
    Unit* last = nullptr;
    for (Unit& unit : level._units) last = &unit;
    return *last;
  }

  /// The launched armies as (home, target).
  std::vector<std::pair<int, int>> Armies() const {
    std::vector<std::pair<int, int>> armies;
    for (const auto& army : level._armies) armies.emplace_back(army.home.ID, army.target.ID);
    return armies;
  }

  Simulation::LevelSketch sketch;
  ModelBody_Level& level = ModelBody_Level::Body();
};

}  // namespace Kelvane::Zelt
