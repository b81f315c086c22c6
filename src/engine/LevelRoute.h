// A way over the roads from one building to another, and the towers that cover it.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace Kelvane::Zelt {

class ModelHead_LevelBuilding;
class ModelHead_LevelNode;

inline constexpr int kBuildingLevels = 5;

struct LevelZone {
  ModelHead_LevelBuilding* self = nullptr;      ///< The tower.
  std::array<float, kBuildingLevels> length{};  ///< How much of the route it covers at each of its levels.
};

/// The lists run backwards, from the target to the home. Entry k describes leaving node k for node k - 1.
struct LevelRoute {
  ModelHead_LevelBuilding& Home() const;
  ModelHead_LevelBuilding& Target() const;

  /// The share of an army of this size that is expected to survive the casualties of the last rating.
  float SurvivalRate(int armySize) const;

  std::vector<ModelHead_LevelNode*> trajectory;
  std::vector<Vec2> directions;
  std::vector<float> angles;
  std::vector<float> lengths;
  std::vector<ModelHead_LevelBuilding*> way;  ///< The target, then the buildings passed; not the home.
  std::vector<LevelZone> zones;
  float length = 0;

  // The last rating, by the home's GetRoute.
  bool available = false;  ///< Every building passed belongs to the home's owner.
  int casualties = 0;
  float attackDuration = 0;  ///< Seconds from the order until the last unit arrives.
  float movingDuration = 0;  ///< Seconds that one unit walks.
};

/// A building that can be reached without passing a third one.
struct LevelNeighbor {
  LevelRoute route;  ///< The shortest road to it, without way and zones.
  ModelHead_LevelBuilding* self = nullptr;
  const LevelNeighbor* prevNeighbor = nullptr;  ///< Scratch back link of the running route enumeration.
};

}  // namespace Kelvane::Zelt
