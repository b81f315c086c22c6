/*
 * Computes each tile pixel by pixel from noise that repeats with the tile, so its edges meet.
 * FluidTile fills red and green from Push and leaves blue to the function it is given, while
 * Seabed mixes a finished picture from the open sea's own colours.
 */
#include "bake/land/Fluids.h"

#include "bake/core/Noise.h"
#include "bake/land/Landscape.h"

namespace Kelvane::Bake::Land {
namespace {

constexpr int kFluidSize = 512;
constexpr int kSeabedSize = 1024;

/// Noise that repeats with the tile, which runs from 0 to 1 and holds `count` features.
float Swell(vec2 at, glm::ivec2 count, uint32_t seed) { return FractalNoise(at * vec2(count), 2, seed, count); }

// Two seeds keep the directions independent; with one seed the picture would slide along a single
// diagonal.
vec2 Push(vec2 at, glm::ivec2 count) { return {Swell(at, count, 1), Swell(at, count, 3)}; }

// On a border between cells the two nearest distances are equal, so a difference of 0 gives a full
// line, 0.17 gives 0.5 squared, or 0.25, and 0.34 or more gives nothing.
float Net(vec2 at, glm::ivec2 count) {
  const Cell cell = CellNoise((at + 0.022f * Push(at, {9, 12})) * vec2(count), 5, count);
  const float line = Ramp(0.34f, 0, cell.second - cell.nearest);
  return line * line;
}

template <class Light>
Image FluidTile(glm::ivec2 ripples, const Light& lightAt) {
  return Image::Generate(kFluidSize, kFluidSize, [&](int x, int y) {
    const vec2 at = (vec2(x, y) + 0.5f) / static_cast<float>(kFluidSize);
    return Pixel(0.5f + 0.7f * Push(at, ripples), lightAt(at), 1);
  });
}

}  // namespace

Image ClearWater() {
  return FluidTile({8, 12}, [](vec2 at) { return 0.14f + 0.5f * Net(at, {11, 15}); });
}

Image CalmWater() {
  return FluidTile({6, 9}, [](vec2 at) { return 0.1f + 0.6f * Ramp(0, 0.55f, Swell(at, {9, 20}, 7)); });
}

Image FlowingLava() {
  return FluidTile({4, 5}, [](vec2 at) { return 0.1f + 0.65f * Ramp(-0.3f, 0.5f, Swell(at, {5, 6}, 9)); });
}

Image Seabed() {
  return Image::Generate(kSeabedSize, kSeabedSize, [](int x, int y) {
    const vec2 at = (vec2(x, y) + 0.5f) / static_cast<float>(kSeabedSize);
    const float waves = Swell(at + 0.012f * Push(at, {16, 16}), {12, 44}, 11);
    // A crest needs a high wave inside a broad swell, which gathers the crests into groups.
    const float crests = Ramp(0.4f, 0.62f, waves) * Ramp(-0.1f, 0.4f, Swell(at, {5, 6}, 13));
    const vec3 water = kOpenSea.deep * (1 + 0.09f * Swell(at, {3, 4}, 15) + 0.08f * waves);
    return Premultiplied(glm::mix(water, kOpenSea.shallow, 0.06f * Net(at, {14, 20}) + 0.4f * crests));
  });
}

}  // namespace Kelvane::Bake::Land
