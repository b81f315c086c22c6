/*
 * Places everything that stands on a finished terrain and returns it sorted for drawing.
 * `PlaceProps` builds a `Placer` for a single run of `PlaceAll`, which moves its list out at the
 * end. The overlord's place, landmarks and gates claim their ground first without asking whether
 * it is free; growths then try random points and take what is left. `_room` carries those claims
 * from step to step. `_dice` is one seeded stream, so reordering the steps or adding a draw
 * changes everything placed afterwards.
 */
#include "bake/land/Scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "bake/core/Noise.h"

namespace Kelvane::Bake::Land {
namespace {

constexpr float kVariantScales[] = {1, 0.8f, 1.1f, 0.9f, 0.7f};
constexpr float kRoadStep = 2;
constexpr float kBayLength = 30;
constexpr float kOverlordRadius = 75;
/// Nothing grows on a peak above this height.
constexpr float kTreeLine = 50;

/// The road's points in the plan, `kRoadStep` apart.
std::vector<vec2> Paced(const Road& road) {
  std::vector<vec2> points;
  for (size_t i = 1; i < road.size(); ++i) {
    const vec2 from = ToPlan(road[i - 1]);
    const vec2 to = ToPlan(road[i]);
    // Adding 1 keeps the gaps below the step: a segment of length 7 gives 4 points, 1.75 apart.
    // Each segment omits its end, which the next one starts with, so the road's very last point is
    // left out.
    const int steps = static_cast<int>(glm::distance(from, to) / kRoadStep) + 1;
    for (int step = 0; step < steps; ++step) points.push_back(glm::mix(from, to, static_cast<float>(step) / steps));
  }
  return points;
}

class Placer {
 public:
  Placer(const Landscape& landscape, const Terrain& terrain, PropStore& store)
      : _landscape(landscape),
        _terrain(terrain),
        _store(store),
        _dice(landscape.seed),
        _room({terrain.height.Area().size, 0.5f}, kMostRoom) {}

  std::vector<Prop> PlaceAll() {
    if (_landscape.overlord) Reserve(*_landscape.overlord, kOverlordRadius);
    for (const Road& road : _landscape.roads) BridgeRoad(Paced(road));
    for (const Landmark& landmark : _landscape.landmarks) PlaceLandmark(landmark);
    for (const vec2 gate : _landscape.gates) PlaceGate(gate);
    for (const Province& province : _landscape.provinces) {
      for (const Growth& growth : province.region.growths) Scatter(province.region, growth);
    }
    // `false` sorts before `true`, which puts the bridges first. After them a greater y, further
    // back, is drawn earlier, so that nearer props cover it. Ties keep the order of placing.
    std::ranges::stable_sort(
        _props, {}, [](const Prop& prop) { return std::pair(prop.role != Prop::Role::Bridge, -prop.position.y); });
    return std::move(_props);
  }

 private:
  // `_room` starts at this value and only ever sinks, so a growth whose footprint exceeds 30 finds
  // no place at all.
  static constexpr float kMostRoom = 30;

  float PixelsPerUnit() const { return _landscape.frame.pixelsPerUnit; }

  void Occupy(vec2 point, float radius) {
    // Further out than this, the distance less the radius exceeds the cap and could not lower
    // anything. With a radius of 10, a cell 25 away gets at most 15, and one 4 away gets -6,
    // inside the footprint.
    const float reach = radius + kMostRoom;
    _room.UpdateWithin(point - reach, point + reach, [&](vec2 near, float& room) {
      room = std::min(room, glm::length(ToPlan(near - point)) - radius);
    });
  }

  /// Also keeps the ground in front free, so that nothing tall hides what stands there.
  void Reserve(vec2 point, float radius) {
    Occupy(point, radius);
    Occupy(point - vec2(0, 36), radius * 0.8f);
  }

  void Stand(std::shared_ptr<const PropPicture> picture, vec2 point, Prop::Role role = Prop::Role::Standing) {
    const vec2 position = Lifted(point, _terrain.height(point));
    // The noise changes slowly, so neighbours share a warm or cool cast, while the dice set each
    // prop slightly apart. Warmth adds to red what it takes from blue.
    const float warmth = 0.05f * Noise(point / 90.0f, _landscape.seed) + _dice.Range(-0.03f, 0.03f);
    const vec3 variety = _dice.Range(0.93f, 1.04f) * vec3(1 + warmth, 1, 1 - warmth);
    // Shade is bluish rather than merely dark. The prop is lit as a whole, by the light at its
    // foot.
    const vec3 light = glm::mix(vec3(0.74f, 0.77f, 0.86f), vec3(1), _terrain.sunlight(point));
    _props.push_back({std::move(picture), position, variety * light, role});
  }

  /// A bridge spans each stretch that sinks toward the water and does get wet, and rests on both banks.
  void BridgeRoad(const std::vector<vec2>& road) {
    const auto sinks = [&](vec2 plan) { return _terrain.height(FromPlan(plan)) < -1.5f; };
    const auto isWet = [&](vec2 plan) { return _terrain.shore(FromPlan(plan)) < 4; };
    constexpr std::ptrdiff_t kFooting = 4;
    for (auto start = std::ranges::find_if(road, sinks); start != road.end();) {
      const auto end = std::find_if_not(start, road.end(), sinks);
      // A dip that stays dry gets no bridge; the road simply follows the ground.
      if (std::any_of(start, end, isWet)) {
        // The footing adds up to 4 points at either end but stops at the ends of the road. If
        // points 2 to 9 of 12 sink, the bridge takes 2 more on each side, all 12.
        BuildBridge({start - std::min(kFooting, start - road.begin()), end + std::min(kFooting, road.end() - end)});
      }
      start = std::find_if(end, road.end(), sinks);
    }
  }

  void BuildBridge(std::span<const vec2> stretch) {
    // 50 points make about 100 units, hence 3 bays and 4 piers, at points 0, 16, 32 and 49. A
    // short stretch still gets one bay.
    const size_t bays = std::max<size_t>(std::lround(stretch.size() * kRoadStep / kBayLength), 1);
    std::vector<vec3> piers;
    for (size_t pier = 0; pier <= bays; ++pier) {
      const vec2 plan = stretch[pier * (stretch.size() - 1) / bays];
      // Pier heights count from the water, where `kBankHeight` is road level. The cap keeps them
      // at least 1 below that.
      piers.emplace_back(plan, std::min(_terrain.height(FromPlan(plan)) + kBankHeight, kBankHeight - 1));
    }
    const vec2 start = FromPlan(piers.front());
    const std::string& model = _terrain.RegionsAt(start).main->bridge;
    _props.push_back({.picture = _store.Bridge(model, piers, 2 * _landscape.roadRadius, PixelsPerUnit()),
                      .position = Lifted(start, -kBankHeight),
                      .role = Prop::Role::Bridge});
  }

  void PlaceLandmark(const Landmark& landmark) {
    const auto picture = _store.Picture(landmark.model, 0, 1, PixelsPerUnit());
    Stand(picture, landmark.position);
    Reserve(landmark.position, picture->radius);
  }

  void PlaceGate(vec2 near) {
    // Starts out immeasurably far away, so that the first point compared replaces it.
    vec2 middle(std::numeric_limits<float>::max());
    vec2 along(0);
    for (const Road& road : _landscape.roads) {
      const std::vector<vec2> points = Paced(road);
      for (size_t i = 1; i < points.size(); ++i) {
        if (glm::distance(points[i], ToPlan(near)) >= glm::distance(middle, ToPlan(near))) continue;
        middle = points[i];
        along = glm::normalize(points[i] - points[i - 1]);
      }
    }
    const auto picture = _store.Picture(_terrain.RegionsAt(near).main->gatepost, 0, 1, PixelsPerUnit());
    for (const float side : {-1.0f, 1.0f}) {
      const vec2 offset = vec2(-along.y, along.x) * side * (_landscape.roadRadius + 14);
      // On a road running east, the post with the negative offset stands on the near side and is
      // drawn as foreground. On one running due north, neither does.
      Stand(picture, FromPlan(middle + offset), offset.y < 0 ? Prop::Role::Foreground : Prop::Role::Standing);
      Occupy(FromPlan(middle + offset), picture->radius);
    }
  }

  /// How likely a prop is to take a free place.
  float Fitness(Habitat habitat, vec2 point, uint32_t seed) const {
    const float inland = _terrain.shore(point);
    const float clump = Ramp(-0.1f, 0.45f, Noise(ToPlan(point) / 85.0f, seed));
    if (_terrain.IsOpenSea(point) && inland < 0) return 0;
    // Only soft hills have a tree line. The tops of terraces, where `rise` is positive, may be
    // higher and still carry growth.
    if (_terrain.height(point) > kTreeLine && _terrain.rise(point) < 0) return 0;
    // Floating things keep between 2 and 70 from the shore and are likeliest from 9 to 20.
    if (habitat == Habitat::Afloat) return Ramp(-2, -9, inland) * Ramp(-70, -20, inland) * clump;
    if (inland < 1.5f || _terrain.NormalAt(point).z < 0.78f) return 0;
    // From -3 to 6 the edge of a patch stays bare, and further in only `Patch` growths are
    // accepted.
    if (_terrain.patch(point) > -3) return habitat == Habitat::Patch && _terrain.patch(point) > 6 ? 1 : 0;
    switch (habitat) {
      case Habitat::Wood:
        return Ramp(-10, 10, _terrain.wood(point)) * Ramp(8, 20, inland) * (0.55f + 0.45f * clump);
      case Habitat::Verge:
        return Ramp(30, 14, _terrain.FromRoads(point)) * Ramp(8, 20, inland);
      case Habitat::Crag:
        // Likeliest from 6 outside the rise up to its outline, which is the foot of the cliff.
        return Ramp(-20, -6, _terrain.rise(point)) * Ramp(4, 0, _terrain.rise(point));
      case Habitat::Shore:
        return Ramp(26, 10, inland) * clump;
      case Habitat::Patch:
        return 0;
      default:
        return Ramp(8, 24, inland) * (0.14f + 0.86f * std::max(clump, Ramp(-34, -8, _terrain.wood(point))));
    }
  }

  /// No part of a prop may hide a road or a clearing, nor may the relief hide its foot.
  bool StaysClear(const PropPicture& picture, vec2 point) const {
    const vec2 foot = Lifted(point, _terrain.height(point));
    // `seenY` covers just the picture, while the terrain reaches beyond it above and below.
    // Outside, there is nothing to compare the foot with.
    const bool isInPicture = std::abs(foot.y) < _landscape.frame.size.y / 2;
    if (isInPicture && std::abs(_terrain.GroundSeenAt(foot).y - point.y) > 3) return false;
    // Roads and clearings lie at height 0, so a place in the picture can be looked up as ground.
    // The foot and two points further up the prop are tested.
    return std::ranges::all_of(std::array{0.0f, 0.35f, 0.7f}, [&](float share) {
      return _terrain.FromRoads(foot + vec2(0, picture.height * share)) > picture.radius * 0.85f;
    });
  }

  void Scatter(const Region& region, const Growth& growth) {
    constexpr float kChartScale = 0.78f;
    const vec2 half = _room.Area().size / 2.0f;
    // Drawn once for each growth, so that every kind clumps in places of its own.
    const uint32_t seed = _dice.Next();
    // One try for each square of the spacing: 800 by 400 at a spacing of 20 gives 800 tries. Many
    // fail, so this is an upper limit, not a target.
    const auto tries = static_cast<int>(4 * half.x * half.y / (growth.spacing * growth.spacing));
    for (int i = 0; i < tries; ++i) {
      const vec2 point{_dice.Range(-half.x, half.x), _dice.Range(-half.y, half.y)};
      // Regions are compared by address, so `region` must be the landscape's own object and not a
      // copy.
      if (_terrain.RegionsAt(point).main != &region || !_dice.Chance(Fitness(growth.habitat, point, seed))) continue;
      const int variant = _dice.Index(std::size(kVariantScales));
      const float scale = growth.scale * kVariantScales[variant] * (_landscape.isChart ? kChartScale : 1);
      const auto picture = _store.Picture(growth.model, variant, scale, PixelsPerUnit());
      const float footprint = picture->radius * growth.footprint;
      // Earlier growths have already claimed their ground, so the order of a region's list decides
      // who gets first choice.
      if (_room.Nearest(point) < footprint || !StaysClear(*picture, point)) continue;
      Stand(picture, point);
      Occupy(point, footprint);
    }
  }

  const Landscape& _landscape;
  const Terrain& _terrain;
  PropStore& _store;
  Dice _dice;
  /// The distance in the plan to the nearest prop's footprint.
  Grid<float> _room;
  std::vector<Prop> _props;
};

}  // namespace

std::vector<Prop> PlaceProps(const Landscape& landscape, const Terrain& terrain, PropStore& store) {
  return Placer(landscape, terrain, store).PlaceAll();
}

}  // namespace Kelvane::Bake::Land
