// Starts battles on the real engine with no window, art or saved progress: for battle-sim, tests and benchmarks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ModelBody_Level.h"

namespace Kelvane::Simulation {

using Level = Zelt::ModelBody_Level;
using Record = std::shared_ptr<Vesk::ModelHead_Level>;

/// The record of a level of any shipped campaign, or none.
Record FindShippedLevel(std::string_view name);

// Both load the one level body and unpause it. `playerSkill` is the value of the human's six basic skills.

Level& StartShippedLevel(const Record& record, float playerSkill = 1);
/// Unmirrored, with skill numbers of 0.
Level& StartLevel(std::string_view levelFile, float playerSkill = 1);

/// Takes the four factions away from the computer.
void SwitchOffComputer(Level& level);

/// Writes a level file.
class LevelSketch {
 public:
  // Both return the node's ID. Positions are battlefield positions, with the loader's lift already in them.
  int Road(Vec2 position);
  int Building(Vec2 position, int owner, std::string_view kind = "Town", int level = 1, int population = 10);
  /// Joins each of the nodes to the next, in both directions.
  void Link(std::initializer_list<int> path);

  std::string Text() const;

 private:
  struct Node {
    Vec2 position;
    std::string building;
    std::vector<int> edges;
  };

  std::vector<Node> _nodes;
};

}  // namespace Kelvane::Simulation
