/*
 * Builds a landscape's ground in stages, from flat outlines to relief, light and what the picture
 * shows of it. Most stages work on coarse grids of signed distances, positive inside, which they
 * join with smooth minima and maxima; `RaiseRelief` turns these into a fine height grid. The
 * constructor runs every stage once, and each reads grids that earlier ones filled, so their order
 * matters. `shore` changes most: land, pools and islets shape it in turn, and the relief finally
 * replaces it with a finer version that follows the broken cliffs.
 */
#include "bake/land/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bake/core/Image.h"
#include "bake/core/Noise.h"

namespace Kelvane::Bake::Land {

namespace {

/// Distances are measured up to here.
constexpr float kReach = 170;
/// High ground below the picture rises into it.
constexpr float kMargin = 110;
constexpr float kCoarsePixelsPerUnit = 0.5f;

// Terrace edges lie at depths 0, 42 and 84 inside a rise, and all three together reach 102, before
// any crag lifts them.
constexpr int kTerraces = 3;
constexpr float kTerraceHeight = 34;
constexpr float kTerraceDepth = 42;
constexpr float kCliffDepth = 6;
constexpr float kBeachDepth = 34;
constexpr float kCragSize = 27;
constexpr float kCragReach = 40;
constexpr float kPeakHeight = 135;

/// How far along the segment from `a` to `b` its nearest point to `point` lies, 0 to 1.
float Along(vec2 point, vec2 a, vec2 b) {
  const float lengthSquared = glm::dot(b - a, b - a);
  // A segment without length counts as its single point, which `MeasureRoads` relies on when it
  // measures sites.
  return lengthSquared > 0 ? glm::clamp(glm::dot(point - a, b - a) / lengthSquared, 0.0f, 1.0f) : 0;
}

// The grid must start at `kReach`, since cells are only ever lowered and those out of reach keep
// what they had.
void MeasureSegment(Grid<float>& distances, vec2 a, vec2 b) {
  distances.UpdateWithin(glm::min(a, b) - kReach, glm::max(a, b) + kReach, [&](vec2 point, float& distance) {
    const vec2 nearest = glm::mix(a, b, Along(ToPlan(point), ToPlan(a), ToPlan(b)));
    distance = std::min(distance, glm::length(ToPlan(point - nearest)));
  });
}

/// Cuts the band's corners twice, which leaves a smooth curve.
Band Rounded(Band band) {
  // Each pass doubles the number of points and keeps both ends. A band of a single point thus
  // becomes several equal ones, which `AddBand` draws as a disc. The band must not be empty.
  for (int pass = 0; pass < 2; ++pass) {
    Band finer{band.front()};
    for (size_t i = 1; i < band.size(); ++i) {
      finer.push_back(glm::mix(band[i - 1], band[i], 0.25f));
      finer.push_back(glm::mix(band[i - 1], band[i], 0.75f));
    }
    finer.push_back(band.back());
    band = std::move(finer);
  }
  return band;
}

void AddBand(Grid<float>& depths, const Band& band) {
  for (size_t i = 1; i < band.size(); ++i) {
    const vec3 a = band[i - 1];
    const vec3 b = band[i];
    const float reach = kReach + std::max(a.z, b.z);
    depths.UpdateWithin(vec2(glm::min(a, b)) - reach, vec2(glm::max(a, b)) + reach, [&](vec2 point, float& depth) {
      const vec3 nearest = glm::mix(a, b, Along(point, a, b));
      // The third coordinate is the band's half width: where it is 30, a point 12 from the middle
      // has depth 18 and one 50 away has -20. Taking the maximum merges overlapping bands.
      depth = std::max(depth, nearest.z - glm::distance(point, vec2(nearest)));
    });
  }
}

// Rounds the crease where two surfaces meet. With a blend of 20, 10 and 10 give 15, 10 and 0 give
// 11.25, and values 20 or more apart give the plain maximum. `blend` must be above 0.
float SmoothMax(float a, float b, float blend) {
  const float overlap = std::max(blend - std::abs(a - b), 0.0f) / blend;
  return std::max(a, b) + overlap * overlap * blend / 4;
}

float SmoothMin(float a, float b, float blend) { return -SmoothMax(-a, -b, blend); }

/// How far a point of a battlefield lies outside the part where the buildings stand.
float BeyondPlay(vec2 point) {
  const vec2 outside = glm::abs(point) - vec2(590, 290);
  return SmoothMax(outside.x, outside.y, 120);
}

/// Rock breaks into blocks, each of which follows the outline as it runs at the block's middle.
struct Crag {
  vec2 shift{0};
  float lift = 0;
};

Crag CragAt(vec2 point) {
  const Cell cell = CellNoise(ToPlan(point) / kCragSize, 31);
  // Falls to 0 at the border between two blocks, where the nearest middle changes. Without it,
  // shift and lift would jump there.
  const float inside = Ramp(0, 0.2f, cell.second - cell.nearest);
  return {FromPlan(cell.toSite) * (kCragSize * 0.62f * inside), (UnitFloat(cell.id) - 0.35f) * inside};
}

// Loose ground that climbs by 5 toward the foot of a cliff.
float Scree(float depth) { return 5 * Ramp(-22, 2, depth); }

float TerraceHeight(float depth, float cragLift) {
  float height = 0;
  for (int terrace = 0; terrace < kTerraces; ++terrace) {
    const float beyondEdge = depth - terrace * kTerraceDepth;
    // A depth of 50 is well past the first two edges and short of the third, so it gives 68. The
    // lift of a crag counts only near an edge and is gone 24 behind it, which leaves the rest of
    // the terrace level.
    height += Ramp(0, kCliffDepth, beyondEdge) * (kTerraceHeight + 9 * cragLift * Ramp(24, 8, beyondEdge));
  }
  return height;
}

}  // namespace

Terrain::Terrain(const Landscape& landscape)
    : _landscape(landscape),
      _fine{landscape.frame.size + vec2(0, 2 * kMargin), landscape.frame.pixelsPerUnit},
      _coarse{_fine.size, kCoarsePixelsPerUnit} {
  // Must come first, because the roughness depends on the region at each point, and every outline
  // depends on the roughness.
  OutlineProvinces();
  _roughness = Grid<float>::Of(_coarse, [&](vec2 point) { return Roughness(point); });
  MeasureRoads();
  OutlineLand();
  SinkPools();
  // Islets follow the pools, so that no pool eats into the ground beneath a building.
  RaiseIslets();
  OutlineRises();
  OutlinePatches();
  // Woods keep off cliffs and patches, so `rise` and `patch` must be complete.
  OutlineWoods();
  ShapeHills();
  RaiseRelief();
  CastLight();
  Project();
}

void Terrain::OutlineProvinces() {
  if (_landscape.provinces.size() < 2) return;
  // Shared by all the provinces, so that their distances are bent alike and the borders wind
  // instead of running straight.
  const auto wandering = Grid<vec2>::Of(_coarse, [](vec2 point) {
    return point + 110.0f * vec2(FractalNoise(point / 170.0f, 6, 32), FractalNoise(point / 170.0f, 6, 40));
  });
  for (const Province& province : _landscape.provinces) {
    _provinces.push_back(Grid<float>::Of(_coarse, [&](vec2 point) {
      float distance = std::numeric_limits<float>::max();
      for (const vec2 centre : province.centres) {
        distance = std::min(distance, glm::distance(wandering.Nearest(point), centre));
      }
      return distance;
    }));
  }
}

// Finds the two nearest provinces in one pass. With a single province there are no distances, and
// `other` is null with a share of 0. The pointers lead into the landscape, which needs at least
// one province and must outlive the result.
RegionMix Terrain::RegionsAt(vec2 point) const {
  constexpr float kBorderWidth = 44;
  RegionMix mix{&_landscape.provinces.front().region, nullptr, 0};
  float nearest = std::numeric_limits<float>::max();
  float second = nearest;
  for (size_t i = 0; i < _provinces.size(); ++i) {
    const float distance = _provinces[i].Nearest(point);
    if (distance >= second) continue;
    second = distance;
    mix.other = &_landscape.provinces[i].region;
    if (second < nearest) {
      std::swap(second, nearest);
      std::swap(mix.other, mix.main);
    }
  }
  // Half on the border itself, where both distances are equal, and 0 once they differ by 44.
  if (mix.other) mix.otherShare = Ramp(kBorderWidth, -kBorderWidth, second - nearest);
  return mix;
}

float Terrain::Roughness(vec2 point) const {
  const float wildness = _landscape.isChart ? 2.4f : RegionsAt(point).main->wildness;
  return wildness * FractalNoise(ToPlan(point) / (_landscape.isChart ? 240.0f : 130.0f), 4, _landscape.seed);
}

Grid<float> Terrain::Outline(const std::vector<Band>& bands, float roughness) const {
  // Without any bands the whole grid stays far outside, give or take the roughness.
  Grid<float> depths(_coarse, -kReach);
  for (const Band& band : bands) AddBand(depths, Rounded(band));
  depths.Update([&](vec2 point, float& depth) { depth += roughness * _roughness.Nearest(point); });
  return depths;
}

void Terrain::MeasureRoads() {
  road = site = Grid<float>(_coarse, kReach);
  for (const Road& points : _landscape.roads) {
    for (size_t i = 1; i < points.size(); ++i) MeasureSegment(road, points[i - 1], points[i]);
  }
  for (const vec2 position : _landscape.sites) MeasureSegment(site, position, position);
}

void Terrain::OutlineLand() {
  const Grid<float> water = Outline(_landscape.waters, _landscape.isChart ? 14 : 30);
  // Unless there is a sea, everything is land until waters are cut from it.
  shore = _landscape.isSea ? Outline(_landscape.lands, 44) : Grid<float>(_coarse, kReach);
  shore.Update([&](vec2 point, float& distance) { distance = SmoothMin(distance, -water.Nearest(point), 20); });
}

void Terrain::SinkPools() {
  pool = Grid<float>::Of(_coarse, [&](vec2 point) {
    const RegionMix regions = RegionsAt(point);
    const float share = regions.main->poolShare;
    const bool isAmongIslands = _landscape.isSea && !_landscape.isChart;
    if (share <= 0 || isAmongIslands) return -kReach;
    // A larger share turns more of the noise into pools. The subtraction below closes them toward
    // the border of the region, so that two fluids do not meet.
    const float hollow = 75 * (FractalNoise(ToPlan(point) / 135.0f, 3, _landscape.seed + 8) + share - 0.5f);
    const float depth = SmoothMin(hollow - 120 * regions.otherShare, FromRoads(point) - 22, 12);
    // On a campaign map a pool holds its region's own fluid, which must not run into the sea.
    return _landscape.isChart ? SmoothMin(depth, shore.Nearest(point) - 40, 12) : depth;
  });
  // `pool` is complete by now. Its own limits had to be read from the shore as it was before the
  // pools were cut.
  shore.Update([&](vec2 point, float& distance) { distance = SmoothMin(distance, -pool.Nearest(point), 14); });
}

void Terrain::RaiseIslets() {
  constexpr float kIsletRadius = kClearingRadius + 22;
  // A copy, since `site` itself must go on measuring clearings only.
  Grid<float> centres = site;
  for (const Landmark& landmark : _landscape.landmarks) {
    if (!landmark.afloat) MeasureSegment(centres, landmark.position, landmark.position);
  }
  if (_landscape.overlord) MeasureSegment(centres, *_landscape.overlord, *_landscape.overlord);
  shore.Update([&](vec2 point, float& distance) {
    const float islet = kIsletRadius - centres.Nearest(point) + 14 * _roughness.Nearest(point);
    // The floor drops away quickly around an islet, or the limit of the measured distance would hold it up.
    const float drop = std::min(islet + 25, 0.0f);
    // At 124 from a centre, without roughness, `islet` is -50 and `drop` is -25, which makes -100.
    distance = SmoothMax(distance, islet + 2 * drop, 16);
  });
}

void Terrain::OutlineRises() {
  rise = Outline(_landscape.rises, -46);
  rise.Update([&](vec2 point, float& depth) {
    // A cliff hides what lies just behind it, so it keeps further from a road to its north.
    for (const vec2 near : {point, Lifted(point, kTerraceHeight)}) {
      // Pulls the depth below 0 wherever a road or clearing is less than 22 away, so no cliff
      // starts there.
      depth = SmoothMin(depth, FromRoads(near) - 22, 14);
    }
    depth = std::min(depth, shore(point) - 6);
  });
}

float Terrain::FromRoads(vec2 point) const {
  // Negative on a road or in a clearing: 60 from a site is 8 outside its clearing. Since distances
  // stop at `kReach`, the result never exceeds 118.
  return std::min(road(point) - _landscape.roadRadius, site(point) - kClearingRadius);
}

void Terrain::OutlinePatches() {
  patch = Outline(_landscape.patches, 18);
  patch.Update([&](vec2 point, float& depth) {
    if (!RegionsAt(point).main->hasParks) return;
    const float block = SmoothMin(FromRoads(point) - 20, shore(point) - 24, 16);
    // Parks fill the blocks between the roads. On a chart they form a strip from 20 to 45 beside
    // the road; on a battlefield they stay within the part in play.
    depth = std::max(depth, _landscape.isChart ? std::min(block, 45 - FromRoads(point))
                                               : SmoothMin(block, -BeyondPlay(point) - 30, 16));
  });
}

void Terrain::OutlineWoods() {
  wood = Outline(_landscape.woods, 50);
  wood.Update([&](vec2 point, float& depth) {
    // Woods thicken outside the part in play and thin out within it, which frames a battlefield.
    const float framing = _landscape.isChart ? 8 : glm::clamp(BeyondPlay(point) * 0.5f, -16.0f, 24.0f);
    const float thickets = 110 * FractalNoise(ToPlan(point) / 190.0f, 2, _landscape.seed + 9);
    depth = std::max(depth, framing + thickets - 4);
    // A city's houses could be taken for buildings in play.
    if (!_landscape.isChart && RegionsAt(point).main->hasParks) depth = std::min(depth, BeyondPlay(point) + 24);
    // Trees would hide the face of a cliff.
    const float offCliff = std::abs(rise(point) + 6) - 30;
    depth = std::min({depth, FromRoads(point) - 26, -patch(point) - 10, offCliff});
  });
}

void Terrain::ShapeHills() {
  // Where no peak is near, `bulk` is 0 and only the gentle swell remains.
  const Grid<float> peaks = Outline(_landscape.peaks, 20);
  // Roads and shores stay level. Blurring takes the creases out of the ground between them.
  const Image freedom = Image::Generate(road.Size().x, road.Size().y, [&](int x, int y) {
                          const vec2 point = _coarse.CentreOf(x, y);
                          return Pixel(Ramp(16, 90, FromRoads(point)) * Ramp(16, 80, shore(point)));
                        }).Blurred(6);
  _hills = Grid<float>::Of(_coarse, [&](vec2 point) {
    const vec2 plan = ToPlan(point);
    const float bulk = Ramp(-90, 100, peaks.Nearest(point));
    const float crests = bulk > 0 ? 0.2f + RidgedNoise(plan / 150.0f, 4, _landscape.seed) : 0;
    const float swell = 12 + 17 * Noise(plan / 150.0f, _landscape.seed + 6);
    // At 0 beside roads and shores, this factor flattens swell and peaks alike.
    return freedom.Sample(_coarse.ToPixel(point)).a * (swell + kPeakHeight * bulk * crests);
  });
}

float Terrain::BankAt(vec2 point, vec2 cragShift, float& inland) const {
  const Region& region = *RegionsAt(point).main;
  const float cliffShare = glm::mix(region.cliffShare, 0.5f, _landscape.isChart ? 0.5f : 0);
  const float steep = Ramp(-0.15f, 0.15f, Noise(ToPlan(point) / 190.0f, _landscape.seed + 5) + 2 * (cliffShare - 0.5f));
  // Reads `inland` before the next line replaces it. The shift fades out by `kCragReach`, beyond
  // which `HeightAt` no longer calls this, so no seam appears. Gentle beaches are not broken at
  // all.
  const float broken = Ramp(0.6f, 1, steep) * std::min(region.wildness, 1.0f) * Ramp(kCragReach, 24, std::abs(inland));
  inland = shore(point + cragShift * broken);
  const float beach = glm::clamp(inland / kBeachDepth, 0.0f, 1.0f);
  // A beach rises quickly at first and levels off at 34: halfway in, it has 0.75 of its height. A
  // cliff gets there within about 4. Both end before `kCragReach`, where `HeightAt` assumes a full
  // bank.
  return glm::mix(beach * (2 - beach), Ramp(0, kCliffDepth * 0.7f, inland), steep);
}

// Expects `inland` to hold the distance from the shore at `point`.
float Terrain::HeightAt(vec2 point, float& inland) const {
  const bool isNearShore = std::abs(inland) < kCragReach;
  const bool isNearRise = rise(point) > -kCragReach;
  const Crag crag = isNearShore || isNearRise ? CragAt(point) : Crag{};
  const float bank = isNearShore ? BankAt(point, crag.shift, inland) : 1;
  // Tested after `BankAt`, whose shift can turn land into water or water into land.
  if (inland <= 0) return -kBankHeight;
  const float terraces = isNearRise ? Scree(rise(point)) + TerraceHeight(rise(point + crag.shift), crag.lift) : 0;
  return glm::mix(-kBankHeight, _hills(point) + terraces, bank);
}

void Terrain::RaiseRelief() {
  Grid<float> craggyShore(_fine);
  height = Grid<float>(_fine);
  ParallelFor(height.Size().y, [&](int y) {
    for (int x = 0; x < height.Size().x; ++x) {
      const vec2 point = _fine.CentreOf(x, y);
      // The assignment yields the cell itself, which `HeightAt` then corrects. `shore` has to stay
      // as it is until the loop ends, because other rows are still reading it.
      height.At(x, y) = HeightAt(point, craggyShore.At(x, y) = shore(point));
    }
  });
  shore = std::move(craggyShore);
  // Softened by a pixel, the edge of a cliff shows no steps.
  const float step = 0.7f / _fine.pixelsPerUnit;
  // The new grid is built from the old one and replaces it only when complete, so no sample is
  // softened twice.
  height = Grid<float>::Of(_fine, [&](vec2 point) {
    return (height(point + vec2(step, step)) + height(point + vec2(-step, step)) + height(point + vec2(step, -step)) +
            height(point - vec2(step, step))) /
           4;
  });
}

vec3 Terrain::NormalAt(vec2 point) const {
  constexpr float kStep = 0.9f;
  const auto slope = [&](vec2 step) { return (height(point + step) - height(point - step)) / (2 * kStep); };
  // Slopes along y are measured in foreshortened units; the factor brings them back to the plan.
  return glm::normalize(vec3(-slope({kStep, 0}), -slope({0, kStep}) * kForeshortening, 1));
}

void Terrain::CastLight() {
  constexpr float kPenumbra = 0.3f;
  constexpr float kLongestShadow = 150;
  constexpr float kSunSlope = 1.15f;
  const vec2 sunward = FromPlan({-0.94f, 0.34f});
  sunlight = Grid<float>::Of({_fine.size, _fine.pixelsPerUnit / 2}, [&](vec2 point) {
    const float here = height.Nearest(point);
    float steepest = 0;
    // Starting at 4 avoids a division by 0. Widening steps cover the whole length of a shadow with
    // 15 samples, densest near the point.
    for (float distance = 4; distance < kLongestShadow; distance *= 1.28f) {
      steepest = std::max(steepest, (height.Nearest(point + sunward * distance) - here) / distance);
    }
    // Ground 34 higher and 20 away rises at 1.7, above 1.45, and shades the point fully. Below
    // 0.85 it stays in full sun.
    return Ramp(kSunSlope + kPenumbra, kSunSlope - kPenumbra, steepest);
  });
  skylight = Grid<float>::Of(_coarse, [&](vec2 point) {
    constexpr int kSamples = 14;
    constexpr float kGoldenAngle = 2.39996f;
    const float here = height(point);
    float hidden = 0;
    for (int i = 0; i < kSamples; ++i) {
      const float distance = 4 + 2.2f * i;
      // The golden angle spreads the samples evenly around the point while they move outward from
      // 4 to about 33.
      const vec2 near = point + distance * FromPlan({std::cos(i * kGoldenAngle), std::sin(i * kGoldenAngle)});
      hidden += Ramp(0.1f, 1.6f, (height.Nearest(near) - here) / distance);
    }
    return 1 - hidden / kSamples;
  });
}

void Terrain::Project() {
  const Frame& picture = _landscape.frame;
  seenY = Grid<float>(picture);
  // Each column is walked from the front to the back, and ground shows where it rises above all before it.
  ParallelFor(seenY.Size().x, [&](int x) {
    int row = seenY.Size().y - 1;
    vec2 before = _fine.CentreOf(x, height.Size().y);
    // Lower than any row of the picture, so the first row found has something beneath it to
    // interpolate from.
    float beforeSeenAt = before.y - kMargin;
    for (int y = height.Size().y - 1; y >= 0 && row >= 0; --y) {
      const vec2 ground = _fine.CentreOf(x, y);
      const float seenAt = Lifted(ground, height.At(x, y)).y;
      // Ground that appears no higher than earlier ground fills no row and stays hidden. Say it
      // appears at 50, then 40, then 60: the row at 52 is filled by the last, with a share of 0.6.
      // Rows still open lie above `beforeSeenAt`, so the divisor is positive.
      for (; row >= 0 && picture.CentreOf(x, row).y <= seenAt; --row) {
        const float share = (picture.CentreOf(x, row).y - beforeSeenAt) / (seenAt - beforeSeenAt);
        seenY.At(x, row) = glm::mix(before.y, ground.y, share);
      }
      before = ground;
      beforeSeenAt = seenAt;
    }
  });
}

}  // namespace Kelvane::Bake::Land
