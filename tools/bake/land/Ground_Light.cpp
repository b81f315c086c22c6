#include <algorithm>

#include "bake/core/Noise.h"
#include "bake/land/Ground.h"

namespace Kelvane::Bake::Land {
namespace {

// Directions are x, y in the plan and height. As on the figures, the light comes a little from the front.
constexpr vec3 kToSun(-0.58f, -0.42f, 0.7f);
constexpr vec3 kPictureUp(0, kForeshortening, kUprightness);

vec3 BumpedNormal(vec3 normal, const Grid<Surface>& surfaces, int x, int y) {
  const float scale = surfaces.Area().pixelsPerUnit / 2;
  const float right = (surfaces.Clamped(x + 1, y).relief - surfaces.Clamped(x - 1, y).relief) * scale;
  const float up = (surfaces.Clamped(x, y - 1).relief - surfaces.Clamped(x, y + 1).relief) * scale;
  return glm::normalize(normal - vec3(right, 0, 0) - kPictureUp * (up * kForeshortening));
}

/// A beach is narrower than a real one, so it is lit as if it were flatter.
vec3 SoftNormal(const Terrain& terrain, vec2 point) {
  const vec3 normal = terrain.NormalAt(point);
  const float beach = Ramp(1, -3, terrain.height(point)) * Ramp(0.45f, 0.7f, normal.z);
  return glm::normalize(glm::mix(normal, vec3(0, 0, 1), 0.7f * beach));
}

/// Lava lights its banks from below.
vec3 Firelight(const Fluid& lava, const Terrain& terrain, vec2 point) {
  const float nearness = Ramp(46, -4, terrain.shore(point));
  const float lowness = Ramp(0, -kBankHeight, terrain.height(point));
  return glm::mix(lava.deep, lava.shallow, 0.25f) * (nearness * nearness * 0.45f + 0.9f * lowness);
}

}  // namespace

Image LightGround(const Landscape& landscape, const Terrain& terrain, const Grid<Surface>& surfaces,
                  const Grid<float>& shadows) {
  // A prop's shadow is this dark where it hides just the sun, and darker where it hides the sky as well.
  constexpr float kCastShadow = 0.42f;
  constexpr float kExposure = 1.04f;
  return Image::Generate(surfaces.Size().x, surfaces.Size().y, [&](int x, int y) {
    const Surface& surface = surfaces.At(x, y);
    const vec2 point = terrain.GroundSeenAt(landscape.frame.CentreOf(x, y));
    const Region& region = landscape.isChart ? landscape.provinces.front().region : *terrain.RegionsAt(point).main;

    const vec3 normal = BumpedNormal(SoftNormal(terrain, point), surfaces, x, y);
    const float facing = std::max(glm::dot(normal, kToSun), 0.0f) / kToSun.z;
    const float shadow = shadows.At(x, y);
    const float sun = facing * terrain.sunlight(point) * (1 - std::min(shadow / kCastShadow, 1.0f));
    // Light thrown back from the ground keeps the walls of cliffs from going black.
    const float wall = Ramp(0.7f, 0.3f, normal.z);
    vec3 light = kExposure * glm::mix(region.shade, region.sunlight, sun + 0.2f * wall);
    light *= glm::mix(glm::mix(0.55f, 0.8f, wall), 1.0f, terrain.skylight(point)) *
             (1 - std::max(shadow - kCastShadow, 0.0f));
    const Fluid& fluid = terrain.RegionsAt(point).main->fluid;
    if (fluid.molten && surface.fluid < 1 && !terrain.IsOpenSea(point)) light += Firelight(fluid, terrain, point);
    return Premultiplied(surface.color * glm::mix(light, vec3(1), surface.glow));
  });
}

}  // namespace Kelvane::Bake::Land
