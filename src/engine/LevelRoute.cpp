// What a route costs: the towers' zones on it, and a building's choice among its routes.
#include "engine/LevelRoute.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"

namespace Kelvane::Zelt {
namespace {

/// A cheap test that spares most segments the chords. The margin keeps rounding out of it.
bool IsFarFrom(Vec2 centre, float radius, Vec2 from, Vec2 to) {
  // Per axis, how far the segment's bounding box lies from the centre, negative where the box
  // spans it. For centre (0, 0), radius 25 and a segment from (30, 5) to (50, 20) this is (30, 5),
  // and 30 > 26 rules the segment out.
  const Vec2 gap = glm::max(glm::min(from, to) - centre, centre - glm::max(from, to));
  return std::max(gap.x, gap.y) > radius + 1;
}

bool PassesOnlyBuildingsOf(const LevelRoute& route, int playerID) {
  // Skips the target at the front, so `way` must not be empty. A route that passes no building
  // counts as open.
  return std::all_of(route.way.begin() + 1, route.way.end(),
                     [playerID](const auto* building) { return building->playerID == playerID; });
}

bool IsBetter(const LevelRoute& route, const LevelRoute& other) {
  return std::pair(route.casualties, route.movingDuration) < std::pair(other.casualties, other.movingDuration);
}

}  // namespace

ModelHead_LevelBuilding& LevelRoute::Home() const { return *trajectory.back()->building; }

ModelHead_LevelBuilding& LevelRoute::Target() const { return *trajectory.front()->building; }

float LevelRoute::SurvivalRate(int armySize) const {
  if (armySize <= 0) return 0;
  return std::max(0.0f, 1 - static_cast<float>(casualties) / static_cast<float>(armySize));
}

void ModelHead_LevelBuilding::CheckZone(Route& route) {
  const auto& radii = _level.radiusEffect[static_cast<size_t>(type)];
  Zone zone{.self = this};
  for (size_t k = 1; k < route.trajectory.size(); ++k) {
    const Vec2 from = route.trajectory[k - 1]->position;
    const Vec2 to = route.trajectory[k]->position;
    // Skips the segment for every level at once, which relies on the last level's radius being the
    // largest.
    if (IsFarFrom(position, radii.back(), from, to)) continue;
    for (size_t i = 0; i < radii.size(); ++i)
      zone.length[i] += VeskMath::GetChordLengthAlt(position, radii[i], from, to);
  }
  // One zone sums up all segments of the route. A second call for the same route would append
  // another and count the tower twice.
  if (zone.length.back() > 0) route.zones.push_back(zone);
}

LevelRoute* ModelHead_LevelBuilding::GetRoute(const ModelHead_LevelBuilding& target, bool ignoreAvailable) {
  const float speed = curArmySpeed();
  const float squads = static_cast<float>(ProjectedArmySize()) / static_cast<float>(_level.unitsInFormation);
  // A part of a squad counts as a fraction: 12 units in squads of 5 are 2.4 squads, which at 0.667
  // seconds each and speed 1 take about 1.6 seconds.
  const float spawnTime = squads * _level.timeSpawn / speed;
  Route* best = nullptr;
  for (Route& route : listOfRoutes[target.ID]) {
    route.movingDuration = route.length / speed / _level.BaseSpeedArmy;
    route.attackDuration = spawnTime + route.movingDuration;
    route.available = ignoreAvailable || PassesOnlyBuildingsOf(route, playerID);
    // A closed route has new durations by now but keeps the casualties of an earlier rating.
    if (!route.available) continue;
    route.casualties = ExpectedCasualties(route, spawnTime, speed);
    // Of equal routes the first stays. The result points into listOfRoutes and is null when no
    // route is open.
    if (!best || IsBetter(route, *best)) best = &route;
  }
  return best;
}

int ModelHead_LevelBuilding::ExpectedCasualties(const Route& route, float spawnTime, float speed) const {
  int64_t casualties = 0;
  for (const auto& [tower, length] : route.zones) {
    if (tower->playerID == playerID) continue;
    // The tower fires from the first unit's entry to the last one's exit. With 2 seconds of
    // spawning, 120 units of covered road, speed 1 and base speed 60 that is 4 seconds; at a cost
    // of 0.5 seconds it adds 8 casualties.
    const float secondsUnderFire = spawnTime + length[tower->level - 1] / speed / _level.BaseSpeedArmy;
    casualties += ToInt(secondsUnderFire / tower->curCostEffect());
  }
  return static_cast<int>(std::clamp<int64_t>(casualties, 0, std::numeric_limits<int>::max()));
}

}  // namespace Kelvane::Zelt
