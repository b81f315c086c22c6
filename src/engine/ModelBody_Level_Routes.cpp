// Finding every route between the buildings at load, and the orders that send an army along one.
#include <algorithm>
#include <array>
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

/// What each kind of search step costs, in picoseconds, as measured on the release build with maps that each take
/// mostly one kind, rounded up. A tower check computes five chords; a node reset touches one cache line; a route
/// allocates its six lists.
constexpr std::array<uint64_t, static_cast<size_t>(ModelBody_Level::SearchStep::Count)> kStepPicoseconds = {
    /*NodeReset*/ 5'000,
    /*EdgeLook*/ 5'000,
    /*FrontierLook*/ 2'000,
    /*EdgeRelax*/ 5'000,
    /*NeighborLook*/ 6'000,
    /*Route*/ 1'500'000,
    /*RouteNode*/ 10'000,
    /*TowerCheck*/ 60'000,
    /*RouteSlot*/ 5'000,
};
constexpr uint64_t kPicosecondsPerMillisecond = 1'000'000'000;

/// What the allocator adds to each block it hands out.
constexpr size_t kBlockBytes = 16;
/// Each node of a route takes an entry in its trajectory, directions, angles and lengths.
constexpr size_t kRouteNodeBytes = sizeof(Node*) + sizeof(Vec2) + 2 * sizeof(float);

/// A route of this size, and its place in a list that doubles as it grows.
size_t RouteBytes(size_t nodes, size_t legs) {
  return 2 * sizeof(LevelRoute) + nodes * kRouteNodeBytes + legs * sizeof(Building*) + 5 * kBlockBytes;
}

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

/// Walks all routes without building them, so that a hopeless map is refused quickly. Each route's size is handed to
/// `charge`, which can count what building it would take.
void RequireBoundedRoutes(RouteWalker& walker, const std::vector<Building*>& buildings, const std::string& file,
                          const std::function<void(const RouteSize&)>& charge) {
  size_t routes = 0;
  size_t nodes = 0;
  const RouteWalker::Visit count = [&](const LevelNeighbor& lastLeg) {
    const RouteSize size = Measure(lastLeg);
    nodes += size.nodes;
    if (++routes > ModelBody_Level::kMaxRoutes || nodes > ModelBody_Level::kMaxRouteNodes) {
      throw LevelError(fmt::format("{}: the roads allow too many routes (at most {}, over {} nodes in all)", file,
                                   ModelBody_Level::kMaxRoutes, ModelBody_Level::kMaxRouteNodes));
    }
    charge(size);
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

size_t CountBackLinks(const Node& end) {
  size_t nodes = 1;
  for (const Node* node = end.prevNode; node; node = node->prevNode) ++nodes;
  return nodes;
}

/// The route of `nodes` nodes along the back links that a path search has left behind.
LevelRoute TraceBack(Node& end, size_t nodes) {
  LevelRoute route;
  route.trajectory.reserve(nodes);
  route.directions.reserve(nodes);
  route.angles.reserve(nodes);
  route.lengths.reserve(nodes);
  route.trajectory.push_back(&end);
  route.directions.emplace_back(0, 0);
  route.angles.push_back(0);
  route.lengths.push_back(0);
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
  _searchPicosecondsLeft = static_cast<uint64_t>(kMaxRouteSearchMilliseconds) * kPicosecondsPerMillisecond;
  _routeBytesLeft = kMaxRouteBytes;
  const ScopeExit unbounded([this] {
    _searchPicosecondsLeft = std::numeric_limits<uint64_t>::max();
    _routeBytesLeft = std::numeric_limits<size_t>::max();
  });
  // Every building has a table entry for every building, even where no road leads, and the walker a mark.
  const size_t pairs = _buildings.size() * _buildings.size();
  SpendRouteBytes(pairs * (sizeof(std::vector<LevelRoute>) + 1) + _buildings.size() * kBlockBytes);
  SpendSearch(SearchStep::RouteSlot, pairs);

  for (Building* building : _buildings) FindNeighbors(*building);
  size_t looks = 0;
  bool isPrepaid = false;
  RouteWalker walker(_buildings, [&](size_t count) {
    if (isPrepaid) return;
    looks += count;
    SpendSearch(SearchStep::NeighborLook, count);
  });
  // Once before the path searches, which a dense map makes slow, and again when the legs' true sizes are known.
  RequireBoundedRoutes(walker, _buildings, LevelFileName(), [](const RouteSize&) {});
  for (Building* building : _buildings) {
    for (LevelNeighbor& neighbor : building->listOfNeighbors) {
      neighbor.route = GetPath(*building, *neighbor.self, true).value();
    }
  }
  std::vector<Building*> towers = _buildings;
  std::erase_if(towers, [](const Building* building) { return building->curBuildingPower() <= 0; });
  // What the routes will take is paid for before any is made, so that a map that would pass a bound takes nothing.
  looks = 0;
  RequireBoundedRoutes(walker, _buildings, LevelFileName(), [&](const RouteSize& size) {
    SpendRouteBytes(RouteBytes(size.nodes, size.legs));
    SpendSearch(SearchStep::Route, 1);
    SpendSearch(SearchStep::RouteNode, size.nodes);
    SpendSearch(SearchStep::TowerCheck, (size.nodes - 1) * towers.size());
  });
  SpendSearch(SearchStep::NeighborLook, looks);
  isPrepaid = true;

  for (Building* home : _buildings) {
    home->listOfRoutes.assign(_buildings.size(), {});
    walker.WalkFrom(*home, [&](const LevelNeighbor& lastLeg) {
      LevelRoute& route = home->listOfRoutes[lastLeg.self->ID].emplace_back(JoinLegs(lastLeg));
      for (Building* tower : towers) tower->CheckZone(route);
      // A route's zones are counted once made: there are at most as many as towers.
      SpendRouteBytes(route.zones.capacity() * sizeof(LevelZone) + kBlockBytes);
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
    SpendSearch(SearchStep::EdgeLook, static_cast<size_t>(edge - node->edgeList.begin()) + 1);
    if (edge == node->edgeList.end()) {
      node = node->prevNode;
      continue;
    }
    Node& next = *_nodes[*edge];
    next.visited = true;
    next.prevNode = node;
    if (next.building) {
      SpendRouteBytes(2 * sizeof(LevelNeighbor));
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
    if (&current == &end) {
      const size_t nodes = CountBackLinks(end);
      SpendSearch(SearchStep::RouteNode, nodes);
      SpendRouteBytes(RouteBytes(nodes, 0));
      return TraceBack(end, nodes);
    }
    SpendSearch(SearchStep::FrontierLook, frontier.size());
    SpendSearch(SearchStep::EdgeRelax, current.edgeList.size());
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
  RouteWalker(_buildings, [this](size_t looks) {
    SpendSearch(SearchStep::NeighborLook, looks);
  }).WalkFrom(start, [&](const LevelNeighbor& lastLeg) {
    if (lastLeg.self == &end) result.push_back(JoinLegs(lastLeg));
  });
  return result;
}

Node& ModelBody_Level::NodeOf(const Building& building) const { return *_nodes[building.nodeID]; }

void ModelBody_Level::ResetSearch() {
  SpendSearch(SearchStep::NodeReset, _nodes.size());
  for (const auto& node : _nodes) {
    node->distance = kUnreached;
    node->visited = false;
    node->prevNode = nullptr;
  }
}

void ModelBody_Level::SpendSearch(SearchStep kind, size_t count) {
  const uint64_t cost = kStepPicoseconds[static_cast<size_t>(kind)];
  if (count > _searchPicosecondsLeft / cost) {
    throw LevelError(fmt::format("{}: the roads take too long to search (over {} ms of work)", LevelFileName(),
                                 kMaxRouteSearchMilliseconds));
  }
  _searchPicosecondsLeft -= count * cost;
}

void ModelBody_Level::SpendRouteBytes(size_t bytes) {
  if (bytes > _routeBytesLeft) {
    throw LevelError(fmt::format("{}: the routes would take too much memory (over {} MB)", LevelFileName(),
                                 kMaxRouteBytes / 1'000'000));
  }
  _routeBytesLeft -= bytes;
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
