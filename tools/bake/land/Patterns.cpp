/*
 * Computes the ground's tone, relief and gaps from a point alone, with no stored state, so
 * neighbouring pixels agree and a point gives the same grain each time. The patterns layer broad
 * mottling, fine speckle and their own shapes, and some build on others, as dunes do on sand.
 * Region files choose a pattern by name through the lookup; bare rock stands apart because it also
 * needs a height.
 */
#include "bake/land/Patterns.h"

#include <cmath>
#include <utility>

#include "bake/core/Noise.h"

namespace Kelvane::Bake::Land {
namespace {

/// Blotches of every size, around 0.5.
float Mottle(vec2 plan, float size) { return 0.5f + 0.95f * FractalNoise(plan / size, 4, 11); }

// One random value for each small cell, about 0.63 wide and 0.91 high, shifted to lie around zero
// so that it does not change the average tone.
float Speckle(vec2 plan) { return UnitFloat(Hash(std::lround(plan.x * 1.6f), std::lround(plan.y * 1.1f), 5)) - 0.5f; }

vec2 Wavered(vec2 plan, float size, float amount) {
  // The two noises need different last arguments, or x and y would shift together along one
  // diagonal.
  return plan + amount * vec2(Noise(plan / size, 21), Noise(plan / size, 22));
}

Grain Turf(vec2 plan) {
  const float tussocks = Noise(plan / 9.0f, 1);
  return {Mottle(plan, 150) + 0.07f * tussocks + 0.1f * Speckle(plan),
          0.55f * tussocks + 1.3f * Noise(plan / 31.0f, 2)};
}

Grain Dirt(vec2 plan) {
  const Cell gravel = CellNoise(plan / 6.0f, 3);
  // About one cell in seven holds a stone. Its edge fades between 0.2 and 0.42 of a cell from the
  // centre, which is 1.2 to 2.5 units at this size.
  const float stone = gravel.id % 7 == 0 ? Ramp(0.42f, 0.2f, gravel.nearest) : 0;
  const float clods = Noise(plan / 4.5f, 4);
  return {Mottle(plan, 60) * 0.6f + 0.2f + 0.3f * stone + 0.14f * Speckle(plan), 0.22f * clods + 0.8f * stone};
}

/// Wind ripples, with a gentle side and a steep one.
float Ripples(vec2 plan, float spacing) {
  const float phase = glm::dot(Wavered(plan, spacing * 6, spacing * 1.5f), vec2(0.55f, -0.83f)) / spacing;
  const float within = glm::fract(phase);
  // The first factor rises up to 0.68 and the second falls after it, so the crest has height 1. At
  // a spacing of 10 the gentle side is 6.8 wide and the steep one 3.2.
  return Ramp(0, 0.68f, within) * Ramp(1, 0.68f, within);
}

Grain Sand(vec2 plan) {
  const float wind = Ramp(-0.25f, 0.45f, Noise(plan / 110.0f, 6));
  return {Mottle(plan, 170) + 0.12f * Speckle(plan), 0.75f * wind * Ripples(plan, 10)};
}

Grain Dunes(vec2 plan) {
  Grain grain = Sand(plan);
  const float dune = Ripples(plan, 105) * Ramp(-0.5f, 0.4f, Noise(plan / 190.0f, 7));
  return {grain.tone * 0.8f + 0.3f * dune, grain.relief + 9 * dune};
}

Grain Snow(vec2 plan) {
  const float drift = Ripples(plan, 46) * Ramp(-0.3f, 0.5f, Noise(plan / 120.0f, 8));
  return {Mottle(plan, 190) + 0.2f * drift + 0.14f * Speckle(plan), 2.6f * drift + 0.5f * Noise(plan / 12.0f, 9)};
}

Grain Stones(vec2 plan, float size, float joint) {
  const Cell cell = CellNoise(plan / size, 10);
  // Zero on the border between two stones and growing inwards. Multiplying by the size turns it
  // into world units, so a joint's width does not depend on the stones' size. With Cobbles' joint
  // of 1.1 the gap is full up to 0.33 and gone at 1.32.
  const float inside = (cell.second - cell.nearest) * size;
  return {0.35f * Mottle(plan, 70) + 0.65f * UnitFloat(cell.id) + 0.1f * Speckle(plan),
          0.8f * Ramp(0, joint * 2.6f, inside), 0.85f * Ramp(joint * 1.2f, joint * 0.3f, inside)};
}

Grain Cobbles(vec2 plan) { return Stones(plan, 7.5f, 1.1f); }
Grain Flagstones(vec2 plan) { return Stones(plan, 11.5f, 1.3f); }

/// Dried mud, ice or cooled lava, whose cracks come and go.
Grain Cracked(vec2 plan) {
  Grain grain = Stones(Wavered(plan, 11, 2.2f), 27, 1.7f);
  // Scales the cracks' relief and gaps together, so where it is 0 only mottled, slightly uneven
  // ground is left.
  const float broken = Ramp(-0.3f, 0.35f, Noise(plan / 85.0f, 12));
  return {glm::mix(Mottle(plan, 110), grain.tone, 0.45f * broken) + 0.1f * Speckle(plan),
          grain.relief * broken + 0.3f * Noise(plan / 6.0f, 13), grain.gap * broken};
}

/// Square slabs of one size, laid diagonally.
Grain Slabs(vec2 plan, float size) {
  // The turn by 45 degrees also stretches lengths by the root of 2, which the divisor takes out
  // again, so one step in `along` is one slab.
  const vec2 along = vec2(plan.x + plan.y, plan.y - plan.x) / (size * 1.414f);
  // Rounding down, unlike a plain cast, keeps the slabs on both sides of zero apart.
  const glm::ivec2 slab(glm::floor(along));
  const vec2 toEdge = (0.5f - glm::abs(glm::fract(along) - 0.5f)) * size;
  const float inside = std::min(toEdge.x, toEdge.y);
  return {0.5f * Mottle(plan, 90) + 0.5f * UnitFloat(Hash(slab.x, slab.y, 14)) + 0.1f * Speckle(plan),
          0.45f * Ramp(0, 1.6f, inside), Ramp(0.9f, 0.2f, inside)};
}

Grain Paving(vec2 plan) { return Slabs(plan, 15); }
Grain Tiles(vec2 plan) { return Slabs(plan, 8); }

constexpr std::pair<std::string_view, GroundPattern> kPatterns[] = {
    {"turf", Turf},
    {"dirt", Dirt},
    {"sand", Sand},
    {"dunes", Dunes},
    {"snow", Snow},
    {"cobbles", Cobbles},
    {"flagstones", Flagstones},
    {"cracked", Cracked},
    {"paving", Paving},
    {"tiles", Tiles},
};

}  // namespace

GroundPattern FindGroundPattern(std::string_view name) {
  for (const auto& [known, pattern] : kPatterns) {
    if (known == name) return pattern;
  }
  return nullptr;
}

Grain RockGrain(vec2 seenAt, float height) {
  constexpr vec2 kBlock(15, 21);
  const Cell block = CellNoise(Wavered(seenAt, 9, 1.5f) / kBlock, 17);
  const float inside = block.second - block.nearest;
  // Gives each block its own slope, so that neighbouring faces catch the light differently.
  const vec2 tilt = vec2(UnitFloat(Hash(block.id + 1)), UnitFloat(Hash(block.id + 2))) - 0.5f;
  // Changes slowly across the picture and quickly with height, which draws thin, nearly level
  // layers.
  const float strata = Noise({seenAt.x / 70, height / 3.2f}, 18);
  return {0.3f + 0.4f * UnitFloat(block.id) + 0.28f * strata + 0.1f * Speckle(seenAt),
          Ramp(0, 0.22f, inside) * (1.5f + 7 * glm::dot(tilt, block.toSite)) + 0.6f * strata,
          0.55f * Ramp(0.07f, 0, inside)};
}

}  // namespace Kelvane::Bake::Land
