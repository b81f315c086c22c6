/*
 * Works out the unlit ground for each pixel of the frame. CoverGround runs SurfaceAt in parallel,
 * so nothing below it may write to shared state. SurfaceAt finds the ground point seen at the
 * pixel, builds dry land with Coats, blends in a second region where that has a share, and mixes
 * the result with Water or Lava by dryness. Coats keeps one running surface that its steps change
 * in turn, so their order in Finish decides what covers what.
 */
#include <algorithm>
#include <cmath>

#include "bake/core/Noise.h"
#include "bake/land/Ground.h"

namespace Kelvane::Bake::Land {
namespace {

Surface Mix(const Surface& a, const Surface& b, float t) {
  return {glm::mix(a.color, b.color, t), glm::mix(a.relief, b.relief, t), glm::mix(a.glow, b.glow, t),
          glm::mix(a.blades, b.blades, t), glm::mix(a.fluid, b.fluid, t)};
}

// Glow is confined to the gaps. Fluid keeps its default of 0, so mixing land with a fluid later
// leaves exactly the fluid's share in that field.
Surface Paint(const Cover& cover, const Grain& grain) {
  const vec3 color = glm::mix(cover.dark, cover.light, glm::clamp(grain.tone, -0.1f, 1.1f));
  return {glm::mix(color, cover.gap, grain.gap), grain.relief, cover.glow * grain.gap, cover.blades};
}

/// Works out the dry ground at one point as coats of covers, each laid over those before.
class Coats {
 public:
  Coats(const Landscape& landscape, const Terrain& terrain, const Region& region, vec2 point)
      : _landscape(landscape),
        _terrain(terrain),
        _region(region),
        _point(point),
        _plan(ToPlan(point)),
        _fray(FractalNoise(_plan / 15.0f, 3, 51)) {}

  Surface Finish(vec2 seenAt) {
    LayOpenGround();
    LayBeach();
    LayPatch();
    LayRoad();
    LayClearing();
    LayRock(seenAt);
    return _surface;
  }

 private:
  void Lay(const Cover& cover, float share) {
    if (share > 0) _surface = Mix(_surface, Paint(cover, cover.pattern(_plan)), share);
  }

  /// Lays a cover within an outline. Near the edge its joints give way first, so that stones end whole.
  void LayWithin(const Cover& cover, float depth) {
    constexpr float kVerge = 7;
    if (depth < -kVerge) return;
    const Grain grain = cover.pattern(_plan);
    // A full joint at wildness 1 lags 5 units behind: cover reaches one half at depth 0 on a
    // stone, but at depth 5 in the joint.
    const float share = Ramp(-0.9f, 0.9f, depth - 5 * grain.gap * _region.wildness);
    const float worn = Ramp(-kVerge, 0, depth);
    // Darkens what lies beneath before the cover goes on, starting 7 units outside the outline,
    // which leaves a worn verge around it.
    _surface.color = glm::mix(_surface.color, cover.dark * 0.92f, 0.42f * worn * worn);
    Surface laid = Paint(cover, grain);
    laid.color *= glm::mix(0.86f, 1.0f, Ramp(0, 5, depth));
    laid.relief -= 0.9f * Ramp(-1, 3, depth);
    _surface = Mix(_surface, laid, share);
  }

  void LayOpenGround() {
    const float meadow = FractalNoise(_plan / 240.0f, 3, _landscape.seed + 2);
    const float upland = Ramp(-2, 4, _terrain.rise(_point));
    // Full upland would hide both ground and meadow, so they are skipped there.
    if (upland < 1) {
      Lay(_region.ground, 1);
      const float groundRelief = _surface.relief;
      Lay(_region.meadow, Ramp(0.03f, 0.19f, meadow + 0.13f * _fray));
      // A frayed border would cut steps into the dunes.
      const float meadowRelief = meadow > 0 ? _region.meadow.pattern(_plan).relief : 0;
      // Replaces the relief that Lay mixed by the frayed share with one that follows the smooth
      // meadow noise. At or below 0 the meadow has no weight here, so its pattern need not be
      // worked out above.
      _surface.relief = glm::mix(groundRelief, meadowRelief, Ramp(0, 0.24f, meadow));
    }
    Lay(_region.upland, upland);
    const float undergrowth = Ramp(-26, 26, _terrain.wood(_point) + 20 * _fray) * _region.ground.blades;
    _surface.color *= glm::mix(vec3(1), vec3(0.76f, 0.82f, 0.82f), undergrowth);
  }

  void LayBeach() {
    const float height = _terrain.height(_point);
    if (height > 0) return;
    Lay(_region.beach, Ramp(-2, -5, height + 5 * _fray));
    // Apart from the fraying, sand begins to look wet 3.4 units above the foot of the bank and is
    // fully wet from 1.2 down.
    const float wetness = Ramp(-kBankHeight + 3.4f, -kBankHeight + 1.2f, height + 1.5f * _fray);
    _surface.color *= glm::mix(vec3(1), vec3(0.8f, 0.78f, 0.74f), wetness);
  }

  void LayPatch() {
    // The shore term holds the outline 12 units inland; the fraying is added afterwards and can
    // still move that edge.
    LayWithin(_region.patch, std::min(_terrain.patch(_point), _terrain.shore(_point) - 12) + Fray(18));
  }

  void LayRoad() {
    const float distance = _terrain.road(_point);
    const float radius = _landscape.roadRadius;
    if (distance > 2 * radius) return;
    const float depth = radius - distance + Fray(5) + 2.5f * _region.wildness * Noise(_plan / 55.0f, 52);
    LayWithin(_region.road, std::min(depth, _terrain.shore(_point)));
    // Ruts lie at 0.42 of the radius on either side of the middle, 4.2 units out for a radius of
    // 10, and the noise breaks them up.
    const float rut = Ramp(0.24f, 0.04f, std::abs(distance / radius - 0.42f + 0.2f * _fray)) * Ramp(0, 3, depth) *
                      Ramp(-0.5f, 0.4f, Noise(_plan / 38.0f, 53));
    _surface.color *= 1 - 0.09f * rut;
    _surface.relief -= 0.5f * rut;
  }

  void LayClearing() {
    const float depth = kClearingRadius - _terrain.site(_point) + Fray(9);
    if (depth < -8) return;
    // Where a road comes in there is no verge between the two.
    const float onRoad = Ramp(0, 6, _landscape.roadRadius - _terrain.road(_point));
    // Kept because LayWithin paints over the road. It returns in full at the clearing's edge and
    // fades out about 14 units further in.
    const Surface road = _surface;
    LayWithin(_region.clearing, depth);
    _surface = Mix(_surface, road, onRoad * Ramp(14, 0, depth + 14 * _fray));
  }

  void LayRock(vec2 seenAt) {
    // The normal's z is the cosine of the slope, so without fraying rock sets in at about 47
    // degrees and covers everything from about 56.
    const float share = Ramp(0.68f, 0.56f, _terrain.NormalAt(_point).z + 0.2f * _fray);
    if (share <= 0) return;
    const float height = _terrain.height(_point);
    // The grain follows the seen point, since a steep face fills many rows of the picture but
    // little of the plan, which would smear it.
    Surface rock = Paint(_region.rock, RockGrain(seenAt, height));
    rock.color *= glm::mix(0.62f, 1.0f, Ramp(-kBankHeight, -kBankHeight + 6, height));
    _surface = Mix(_surface, rock, share);
  }

  // One noise value moves every border at this point. Wildness 0 gives smooth outlines, and values
  // above 1 fray no further.
  float Fray(float amount) const { return _fray * amount * std::min(_region.wildness, 1.0f); }

  const Landscape& _landscape;
  const Terrain& _terrain;
  const Region& _region;
  // Members are initialised in the order declared here: _plan needs _point, and _fray needs _plan.
  vec2 _point, _plan;
  float _fray;
  Surface _surface;
};

Surface Water(const Fluid& water, vec3 bed, vec2 plan, float offshore) {
  const float shoals = FractalNoise(plan / 95.0f, 4, 54);
  // Shoals bend the depth lines. At 20 units offshore, shoals of 0.2 give a depth of 23, and the
  // deep colour then takes 1 - exp(-19 / 36), about 0.41.
  const float depth = offshore * (1 + 0.75f * shoals);
  vec3 color = glm::mix(glm::mix(bed * 0.8f, water.shallow, 0.4f), water.shallow, Ramp(0, 9, depth));
  color = glm::mix(color, water.deep, 1 - std::exp(-std::max(depth - 4, 0.0f) / 36));
  color *= 1 + 0.1f * shoals;

  const float weed = Ramp(0.12f, 0.24f, FractalNoise(plan / 42.0f, 3, 55)) * Ramp(6, 16, depth) * Ramp(90, 25, depth);
  color = glm::mix(color, water.deep * 0.85f, 0.3f * weed);
  const vec2 rippled = plan + 5.0f * vec2(Noise(plan / 14.0f, 56), Noise(plan / 14.0f, 57));
  const Cell caustic = CellNoise(rippled / 19.0f, 58);
  color += water.rim * (0.09f * Ramp(0.16f, 0, caustic.second - caustic.nearest) * Ramp(60, 5, depth));

  const float froth = Noise(plan / 7.0f, 59);
  const float lap = Ramp(3, 1.4f, offshore + 1.6f * froth);
  // A second line of foam outside the lapping edge. Without froth it sits at 7.5 - 6 * shoals, so
  // shoals of 0.25 bring it in to 6 units.
  const float wave =
      Ramp(1.2f, 0.2f, std::abs(offshore - 7.5f + 6 * shoals + froth)) * Ramp(-0.2f, 0.4f, Noise(plan / 26.0f, 60));
  return {.color = glm::mix(color, water.rim, std::max(0.8f * lap, 0.45f * wave)), .glow = 0.25f, .fluid = 1};
}

/// Plates of crust drift on it, and melt toward the shore and in the hot currents.
Surface Lava(const Fluid& lava, vec2 plan, float offshore) {
  const float current = FractalNoise(plan / 110.0f, 3, 61);
  const vec2 stirred = plan + 9.0f * vec2(Noise(plan / 30.0f, 62), Noise(plan / 30.0f, 63));
  const Cell plate = CellNoise(stirred / 36.0f, 64);
  const float cooled = Ramp(-4, 26, offshore) * Ramp(0.62f, 0.02f, current);
  // Positive on a plate and negative in the melt. Cooling of 0.5 takes 0.4 off, so just the
  // middles of plates survive.
  const float inside = plate.second - plate.nearest + 0.06f * Noise(plan / 5.0f, 65) - 0.8f * (1 - cooled);
  const float streaks = RidgedNoise(stirred / vec2(60, 30), 3, 66);
  const float heat = streaks * streaks * streaks * 0.7f + 0.45f * Ramp(7, 0, offshore) + 0.3f * current;
  const vec3 melt = glm::mix(lava.deep, lava.shallow, glm::clamp(heat, 0.0f, 1.0f));
  const Cell crumb = CellNoise(stirred / 9.0f, 67);
  const float crust = Ramp(-0.04f, 0.1f, inside);
  const float warmth = 0.55f * Ramp(0.36f, 0, inside) + 0.22f * Ramp(0.14f, 0, crumb.second - crumb.nearest);
  const vec3 skin =
      glm::mix(lava.rim * (0.85f + 0.3f * UnitFloat(crumb.id)), lava.deep * vec3(0.8f, 0.5f, 0.5f), warmth);
  return {.color = glm::mix(melt, skin, crust),
          .relief = 1.6f * Ramp(0, 0.3f, inside),
          .glow = 1 - 0.5f * crust,
          .fluid = 1};
}

Surface SurfaceAt(const Landscape& landscape, const Terrain& terrain, vec2 seenAt) {
  constexpr float kWaterline = 0.4f;
  constexpr vec3 kSeaSand = Rgb(0xe8dcb0);
  const vec2 point = terrain.GroundSeenAt(seenAt);
  const float inland = terrain.shore(point);
  // A cliff is too thin for the distance alone to tell its foot from the water.
  const float dryness =
      std::max(Ramp(-kWaterline, kWaterline, inland), Ramp(0.5f, 1.5f, terrain.height(point) + kBankHeight));
  const RegionMix regions = terrain.RegionsAt(point);
  Surface land;
  // With no dryness the land stays blank, and the last Mix gives it no weight.
  if (dryness > 0) {
    land = Coats(landscape, terrain, *regions.main, point).Finish(seenAt);
    if (regions.otherShare > 0) {
      land = Mix(land, Coats(landscape, terrain, *regions.other, point).Finish(seenAt), regions.otherShare);
    }
  }
  if (dryness >= 1) return land;
  const bool isOpenSea = terrain.IsOpenSea(point);
  const Fluid& kind = isOpenSea ? kOpenSea : regions.main->fluid;
  const vec3 bed = isOpenSea ? kSeaSand : regions.main->beach.light;
  const Surface fluid = kind.molten ? Lava(kind, ToPlan(point), -inland) : Water(kind, bed, ToPlan(point), -inland);
  return Mix(fluid, land, dryness);
}

}  // namespace

Grid<Surface> CoverGround(const Landscape& landscape, const Terrain& terrain) {
  return Grid<Surface>::Of(landscape.frame, [&](vec2 seenAt) { return SurfaceAt(landscape, terrain, seenAt); });
}

}  // namespace Kelvane::Bake::Land
