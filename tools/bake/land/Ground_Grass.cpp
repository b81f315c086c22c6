/*
 * Draws tufts and flowers straight into the surface colours, leaving relief and the other fields
 * alone. GrowGrass walks a jittered lattice from the top of the picture down, so nearer tufts
 * mostly cover farther ones. One Dice seeded by the landscape serves every step, so the loops must
 * stay sequential for a landscape to keep its grass.
 */
#include <cmath>

#include "bake/core/Noise.h"
#include "bake/land/Ground.h"

namespace Kelvane::Bake::Land {
namespace {

constexpr float kTuftSpacing = 4.2f;

void Dab(Grid<Surface>& surfaces, vec2 centre, float radius, vec3 color, float opacity) {
  const float softness = 0.6f / surfaces.Area().pixelsPerUnit;
  surfaces.UpdateWithin(centre - radius - softness, centre + radius + softness, [&](vec2 point, Surface& surface) {
    const float share = Ramp(radius + softness, radius - softness, glm::distance(point, centre));
    surface.color = glm::mix(surface.color, color, opacity * share);
  });
}

/// Dark at the root and sunlit at the tip.
void DrawBlade(Grid<Surface>& surfaces, vec2 root, float length, float lean, vec3 color) {
  // About one dab per pixel of length, and at least one, so the division below is sound.
  const int dabs = static_cast<int>(length * surfaces.Area().pixelsPerUnit) + 1;
  const vec3 tip = color * vec3(1.26f, 1.19f, 1.05f) + 0.015f;
  for (int i = 0; i < dabs; ++i) {
    const float t = static_cast<float>(i) / dabs;
    const vec2 point = root + length * vec2(lean * t * (0.4f + 0.6f * t), t);
    Dab(surfaces, point, glm::mix(0.5f, 0.16f, t), glm::mix(color * 0.76f, tip, Ramp(0, 0.8f, t)), 0.8f);
  }
}

void DrawTuft(Grid<Surface>& surfaces, vec2 root, float height, vec3 color, Dice& dice) {
  const int blades = 3 + dice.Index(3);
  // A faint shadow, set to the right because the light comes from the left.
  Dab(surfaces, root + vec2(0.8f, 0), height * 0.3f, color * 0.7f, 0.25f);
  for (int i = 0; i < blades; ++i) {
    // Three blades get -0.5, 0 and 0.5, which spreads their roots and fans them outwards. The
    // minimum of three keeps the divisor above 0.
    const float side = static_cast<float>(i) / (blades - 1) - 0.5f;
    const float length = height * dice.Range(0.65f, 1.1f);
    DrawBlade(surfaces, root + vec2(side * 2, 0), length, side * 1.1f + dice.Range(-0.1f, 0.3f), color);
  }
}

void DrawFlower(Grid<Surface>& surfaces, vec2 centre, float radius, vec3 color) {
  Dab(surfaces, centre + vec2(0.4f, -0.6f), radius, color * 0.2f, 0.35f);
  Dab(surfaces, centre, radius, color, 1);
}

}  // namespace

void GrowGrass(const Landscape& landscape, const Terrain& terrain, Grid<Surface>& surfaces) {
  Dice dice(landscape.seed);
  const vec2 half = landscape.frame.size / 2.0f;
  for (float y = half.y; y > -half.y; y -= kTuftSpacing * kForeshortening) {
    for (float x = -half.x; x < half.x; x += kTuftSpacing) {
      // The braces fix the order of the two rolls; parentheses would leave it to the compiler.
      const vec2 root = vec2(x, y) + kTuftSpacing * vec2{dice.Unit(), dice.Unit()};
      const Surface soil = surfaces.Nearest(root);
      if (soil.blades <= 0) continue;
      const float lushness = Ramp(-0.35f, 0.5f, FractalNoise(ToPlan(root) / 60.0f, 2, landscape.seed + 3));
      if (!dice.Chance(soil.blades * (0.12f + 0.75f * lushness))) continue;
      const float height = 2.6f + 3.2f * lushness * dice.Unit();
      DrawTuft(surfaces, root, height, soil.color * dice.Range(0.94f, 1.05f), dice);

      const auto& flowers = terrain.RegionsAt(root).main->flowers;
      const Cell bed = CellNoise(ToPlan(root) / 75.0f, landscape.seed + 4);
      if (flowers.empty() || bed.id % 3 != 0 || !dice.Chance(0.7f * Ramp(0.45f, 0.05f, bed.nearest))) continue;
      // Beds that get here have an id divisible by 3, so it is divided first: with three flowers,
      // id 12 picks 4 % 3, or 1, where 12 % 3 would pick 0 for every bed.
      DrawFlower(surfaces, root + vec2(0, height), dice.Range(0.8f, 1.3f), flowers[bed.id / 3 % flowers.size()]);
    }
  }
}

}  // namespace Kelvane::Bake::Land
