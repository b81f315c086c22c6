// Finding every route between the buildings at load, and the orders that send an army along one.
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/LevelFile.h"
#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"
#include "platform/core/ScopeExit.h"

namespace Kelvane::Zelt {
namespace {

using Building = ModelHead_LevelBuilding;
using Node = ModelHead_LevelNode;

constexpr float kUnreached = std::numeric_limits<float>::infinity();

/// Enumerates the routes from a building. Each is handed over as its last leg, whose back links lead home.
class RouteWalker {
 public:
  using Visit = std::function<void(const LevelNeighbor& lastLeg)>;
  using Spend = std::function<void(size_t steps)>;

  RouteWalker(const std::vector<Building*>& buildings, Spend spend)
      : _spend(std::move(spend)), _count(buildings.size()), _borders(_count * _count), _isPassed(_count) {
    for (const Building* building : buildings) {
      for (const LevelNeighbor& neighbor : building->listOfNeighbors) _borders[Pair(*building, *neighbor.self)] = true;
    }
  }

  void WalkFrom(Building& start, const Visit& visit) { Walk(LevelNeighbor{.self = &start}, visit); }

 private:
  // At every depth the routes that end there come before the longer ones; ties between routes go by this order.
  void Walk(const LevelNeighbor& current, const Visit& visit) {
    const auto forEachStep = [&](const auto& take) {
      for (LevelNeighbor& next : current.self->listOfNeighbors) {
        if (Loop(next) || Way(next, current.prevNeighbor)) continue;
        next.prevNeighbor = &current;
        take(next);
      }
    };
    _spend(2 * current.self->listOfNeighbors.size());
    _isPassed[current.self->ID] = true;
    forEachStep(visit);
    forEachStep([&](const LevelNeighbor& next) { Walk(next, visit); });
    _isPassed[current.self->ID] = false;
  }

  /// The route would return to a building that it has passed.
  bool Loop(const LevelNeighbor& neighbor) const { return _isPassed[neighbor.self->ID]; }

  /// The route could have gone there directly from the building before.
  bool Way(const LevelNeighbor& neighbor, const LevelNeighbor* prevNeighbor) const {
    return prevNeighbor && _borders[Pair(*neighbor.self, *prevNeighbor->self)];
  }

  size_t Pair(const Building& from, const Building& to) const { return from.ID * _count + to.ID; }

  Spend _spend;
  size_t _count;
  std::vector<bool> _borders;
  std::vector<bool> _isPassed;
};

struct RouteSize {
  size_t legs = 0;
  size_t nodes = 1;
};

RouteSize Measure(const LevelNeighbor& lastLeg) {
  RouteSize size;
  for (const LevelNeighbor* leg = &lastLeg; leg->prevNeighbor; leg = leg->prevNeighbor) {
    ++size.legs;
    size.nodes += std::max<size_t>(leg->route.trajectory.size(), 2) - 1;
  }
  return size;
}

/// Walks all routes without building them, so that a hopeless map is refused quickly.
void RequireBoundedRoutes(RouteWalker& walker, const std::vector<Building*>& buildings, const std::string& file) {
  size_t routes = 0;
  size_t nodes = 0;
  const RouteWalker::Visit count = [&](const LevelNeighbor& lastLeg) {
    nodes += Measure(lastLeg).nodes;
    if (++routes <= ModelBody_Level::kMaxRoutes && nodes <= ModelBody_Level::kMaxRouteNodes) return;
    throw LevelError(fmt::format("{}: the roads allow too many routes (at most {}, over {} nodes in all)", file,
                                 ModelBody_Level::kMaxRoutes, ModelBody_Level::kMaxRouteNodes));
  };
  for (Building* home : buildings) walker.WalkFrom(*home, count);
}

LevelRoute JoinLegs(const LevelNeighbor& lastLeg) {
  const RouteSize size = Measure(lastLeg);
  LevelRoute route;
  const auto join = [&]<typename T>(std::vector<T> LevelRoute::*list) {
    std::vector<T>& joined = route.*list;
    joined.reserve(size.nodes);
    joined.push_back((lastLeg.route.*list).front());
    for (const LevelNeighbor* leg = &lastLeg; leg->prevNeighbor; leg = leg->prevNeighbor) {
      // A leg's first entry is the node that it shares with the leg after it.
      joined.insert(joined.end(), (leg->route.*list).begin() + 1, (leg->route.*list).end());
    }
  };
  join(&LevelRoute::trajectory);
  join(&LevelRoute::directions);
  join(&LevelRoute::angles);
  join(&LevelRoute::lengths);
  route.way.reserve(size.legs);
  for (const LevelNeighbor* leg = &lastLeg; leg->prevNeighbor; leg = leg->prevNeighbor) {
    route.way.push_back(leg->self);
    route.length += leg->route.length;
  }
  return route;
}

/// The route along the back links that a path search has left behind.
LevelRoute TraceBack(Node& end) {
  LevelRoute route{.trajectory = {&end}, .directions = {{0, 0}}, .angles = {0}, .lengths = {0}};
  for (Node* node = end.prevNode; node; node = node->prevNode) {
    const Vec2 step = route.trajectory.back()->position - node->position;
    const float length = glm::length(step);
    route.trajectory.push_back(node);
    route.directions.push_back(step / length);
    route.angles.push_back(VeskMath::Angle(route.directions.back(), {1, 0}));
    route.lengths.push_back(length);
    route.length += length;
  }
  route.angles[0] = route.angles[1];
  return route;
}

}  // namespace

void ModelBody_Level::OptimizePathFind() {
  _searchStepsLeft = kMaxRouteSearchSteps;
  const ScopeExit unbounded([this] { _searchStepsLeft = std::numeric_limits<size_t>::max(); });
  for (Building* building : _buildings) FindNeighbors(*building);
  RouteWalker walker(_buildings, [this](size_t steps) { SpendSearchSteps(steps); });
  // Once before the path searches, which a dense map makes slow, and again when the legs' true sizes are known.
  RequireBoundedRoutes(walker, _buildings, LevelFileName());
  for (Building* building : _buildings) {
    for (LevelNeighbor& neighbor : building->listOfNeighbors) {
      neighbor.route = GetPath(*building, *neighbor.self, true).value();
    }
  }
  RequireBoundedRoutes(walker, _buildings, LevelFileName());

  std::vector<Building*> towers = _buildings;
  std::erase_if(towers, [](const Building* building) { return building->curBuildingPower() <= 0; });
  for (Building* home : _buildings) {
    home->listOfRoutes.assign(_buildings.size(), {});
    walker.WalkFrom(*home, [&](const LevelNeighbor& lastLeg) {
      LevelRoute& route = home->listOfRoutes[lastLeg.self->ID].emplace_back(JoinLegs(lastLeg));
      SpendSearchSteps(route.trajectory.size() * (1 + towers.size()));
      for (Building* tower : towers) tower->CheckZone(route);
    });
  }
}

void ModelBody_Level::FindNeighbors(Building& building) {
  ResetSearch();
  building.listOfNeighbors.clear();
  NextNeighbor(NodeOf(building), building);
}

// Depth first, returning along the back links: by recursion, a long enough road would overflow the stack.
void ModelBody_Level::NextNeighbor(Node& current, Building& origin) {
  current.visited = true;
  for (Node* node = &current; node != current.prevNode;) {
    const auto edge = std::ranges::find_if(node->edgeList, [this](int index) { return !_nodes[index]->visited; });
    SpendSearchSteps(static_cast<size_t>(edge - node->edgeList.begin()) + 1);
    if (edge == node->edgeList.end()) {
      node = node->prevNode;
      continue;
    }
    Node& next = *_nodes[*edge];
    next.visited = true;
    next.prevNode = node;
    if (next.building) {
      origin.listOfNeighbors.push_back({.self = next.building.get()});
    } else {
      node = &next;
    }
  }
}

std::optional<LevelRoute> ModelBody_Level::GetPath(const Building& start, const Building& end, bool neighboring) {
  return GetPath(NodeOf(start), NodeOf(end), neighboring);
}

std::optional<LevelRoute> ModelBody_Level::GetPath(Node& start, Node& end, bool neighboring) {
  if (&start == &end) return std::nullopt;
  ResetSearch();
  start.distance = 0;
  std::vector<Node*> frontier = {&start};
  while (!frontier.empty()) {
    Node& current =
        **std::ranges::min_element(frontier, {}, [](Node* node) { return std::pair(node->distance, node->ID); });
    if (&current == &end) return TraceBack(end);
    SpendSearchSteps(frontier.size() + current.edgeList.size());
    std::erase(frontier, &current);
    current.visited = true;
    for (size_t edge = 0; edge < current.edgeList.size(); ++edge) {
      Node& next = *_nodes[current.edgeList[edge]];
      const bool isBarred = next.visited || (neighboring && next.building && &next != &end);
      const float distance = current.distance + current.edgeLengthList[edge];
      if (isBarred || distance >= next.distance) continue;
      if (next.distance == kUnreached) frontier.push_back(&next);
      next.distance = distance;
      next.prevNode = &current;
    }
  }
  return std::nullopt;
}

std::vector<LevelRoute> ModelBody_Level::GetPaths(Building& start, const Building& end) {
  std::vector<LevelRoute> result;
  RouteWalker(_buildings, [this](size_t steps) {
    SpendSearchSteps(steps);
  }).WalkFrom(start, [&](const LevelNeighbor& lastLeg) {
    if (lastLeg.self == &end) result.push_back(JoinLegs(lastLeg));
  });
  return result;
}

Node& ModelBody_Level::NodeOf(const Building& building) const { return *_nodes[building.nodeID]; }

void ModelBody_Level::ResetSearch() {
  SpendSearchSteps(_nodes.size());
  for (const auto& node : _nodes) {
    node->distance = kUnreached;
    node->visited = false;
    node->prevNode = nullptr;
  }
}

void ModelBody_Level::SpendSearchSteps(size_t steps) {
  if (steps > _searchStepsLeft) {
    throw LevelError(
        fmt::format("{}: the roads take too long to search (over {} steps)", LevelFileName(), kMaxRouteSearchSteps));
  }
  _searchStepsLeft -= steps;
}

bool ModelBody_Level::Attack(Building& home, const Building& target) {
  const LevelRoute* route = home.GetRoute(target, false);
  return route && route->length > 0 && Attack(*route, route->SurvivalRate(home.ProjectedArmySize()));
}

bool ModelBody_Level::Attack(const LevelRoute& route, float survivalRate) {
  Building& home = route.Home();
  if (home.CurrentPopulation < kLeastPopulationToAttack) return false;
  onAssaultBuilding(home.playerID, route.Target());
  home.attack.Dispatch();
  AddArmy(std::make_unique<ModelHead_LevelArmy>(*this, route, survivalRate));
  return true;
}

}  // namespace Kelvane::Zelt
