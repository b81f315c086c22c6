// The lie of a landscape: how far each point is from water, road and wood, how high it is and how much sun it gets.
#pragma once

#include "bake/land/Landscape.h"

namespace Kelvane::Bake::Land {

/// Roads and buildings are at height 0, and the water lies this far below.
constexpr float kBankHeight = 15;
/// The reach of a building's clearing, in the plan.
constexpr float kClearingRadius = 52;

/// A region, and the one that it is turning into.
struct RegionMix {
  const Region* main;
  const Region* other;
  float otherShare;
};

class Terrain {
 public:
  explicit Terrain(const Landscape& landscape);

  /// Distances in the plan to the middle of the nearest road and to the nearest site.
  Grid<float> road, site;
  /// Distances to an outline, positive inside. Inside `shore` is dry land.
  Grid<float> shore, pool, rise, wood, patch;
  Grid<float> height;
  /// 0 in the shadow of the relief.
  Grid<float> sunlight;
  /// 1 in the open, less at the foot of a cliff.
  Grid<float> skylight;
  /// For each point of the picture, the y of the ground that shows there.
  Grid<float> seenY;

  vec2 GroundSeenAt(vec2 point) const { return {point.x, seenY.Nearest(point)}; }
  /// The distance in the plan to the edge of the nearest road or clearing.
  float FromRoads(vec2 point) const;
  /// Whether the fluid here is a campaign map's sea, and not the region's own.
  bool IsOpenSea(vec2 point) const { return _landscape.isChart && pool(point) < -16; }
  vec3 NormalAt(vec2 point) const;
  RegionMix RegionsAt(vec2 point) const;

 private:
  void MeasureRoads();
  void OutlineLand();
  void SinkPools();
  void RaiseIslets();
  void OutlineRises();
  void OutlinePatches();
  void OutlineWoods();
  void OutlineProvinces();
  void ShapeHills();
  void RaiseRelief();
  void CastLight();
  void Project();

  /// With an irregular edge.
  Grid<float> Outline(const std::vector<Band>& bands, float roughness) const;
  float Roughness(vec2 point) const;
  // Both move `inland`, the distance from the shore, to fit the broken edge of a cliff.
  float HeightAt(vec2 point, float& inland) const;
  /// 0 at the water, 1 at the top of the bank.
  float BankAt(vec2 point, vec2 cragShift, float& inland) const;

  const Landscape& _landscape;
  Frame _fine, _coarse;
  Grid<float> _roughness;
  /// The height of the soft relief, without cliffs.
  Grid<float> _hills;
  /// The distance to each province; empty when there is only one.
  std::vector<Grid<float>> _provinces;
};

}  // namespace Kelvane::Bake::Land
