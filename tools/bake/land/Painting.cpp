#include "bake/land/Painting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bake/core/Noise.h"
#include "bake/land/Ground.h"

namespace Kelvane::Bake::Land {
namespace {

/// The distance from the shore at which the fluid mask's green is full.
constexpr float kMaskDepth = 48;

/// Calls `visit(x, y, pixel)` for every visible pixel of one of a prop's pictures that falls inside the frame.
template <class Visitor>
void Stamp(const Prop& prop, const Image& image, const Frame& frame, const Visitor& visit) {
  const glm::ivec2 corner = CornerOf(prop, frame);
  const glm::ivec2 first = glm::max(-corner, 0);
  const glm::ivec2 end = glm::min(image.Size(), frame.Pixels() - corner);
  for (int y = first.y; y < end.y; ++y) {
    for (int x = first.x; x < end.x; ++x) {
      if (image.At(x, y).a > 0) visit(corner.x + x, corner.y + y, image.At(x, y));
    }
  }
}

Grid<float> CastShadows(const std::vector<Prop>& props, const Frame& frame, const Terrain& terrain) {
  Grid<float> shadows(frame);
  for (const Prop& prop : props) {
    Stamp(prop, prop.picture->rendering.shadow, frame, [&](int x, int y, Pixel shadow) {
      // A bridge's ends lie on the ground and cast none.
      if (prop.role == Prop::Role::Bridge)
        shadow *= Ramp(-1, -8, terrain.height(terrain.GroundSeenAt(frame.CentreOf(x, y))));
      // Two shadows hide the same sun, so they deepen each other only a little.
      float& darkness = shadows.At(x, y);
      darkness = std::min(std::max(darkness, shadow.a) + 0.2f * std::min(darkness, shadow.a), 0.8f);
    });
  }
  return shadows;
}

/// Where the relief hides the ground behind it, neighbouring pixels show distant places and meet in steps.
void SmoothSkylines(Image& picture, const Terrain& terrain) {
  constexpr float kLeastJump = 5;  // In pixels.
  const Grid<float>& seenY = terrain.seenY;
  std::vector<std::pair<Pixel*, Pixel>> smoothed;
  for (int y = 1; y + 1 < picture.Height(); ++y) {
    for (int x = 1; x + 1 < picture.Width(); ++x) {
      const float jump = std::max(std::abs(seenY.At(x, y - 1) - seenY.At(x, y + 1)),
                                  std::abs(seenY.At(x - 1, y) - seenY.At(x + 1, y)));
      if (jump * seenY.Area().pixelsPerUnit < kLeastJump) continue;
      const Pixel around = picture.At(x - 1, y) + picture.At(x + 1, y) + picture.At(x, y - 1) + picture.At(x, y + 1);
      smoothed.emplace_back(&picture.At(x, y), (around + picture.At(x, y)) / 5.0f);
    }
  }
  for (const auto& [pixel, color] : smoothed) *pixel = color;
}

/// Passing clouds, and darker corners that keep the eye on the battle.
void Grade(Image& picture, const Landscape& landscape) {
  const Frame& frame = landscape.frame;
  const Grid<vec3> light = Grid<vec3>::Of({frame.size, 0.125f}, [&](vec2 point) {
    const float cloud = Ramp(-0.1f, 0.5f, FractalNoise(ToPlan(point) / 420.0f, 2, landscape.seed + 7));
    const float corner = Ramp(0.55f, 1.25f, glm::length(point / frame.size * 2.0f));
    return glm::mix(vec3(1.03f, 1.02f, 1), vec3(0.7f, 0.73f, 0.82f), 0.2f * cloud + 0.75f * corner);
  });
  ParallelFor(picture.Height(), [&](int y) {
    for (int x = 0; x < picture.Width(); ++x) picture.At(x, y) *= Pixel(light(frame.CentreOf(x, y)), 1);
  });
}

/// Lets the shallows run out into the sea that the campaign screen draws underneath.
void FadeIntoSea(Image& picture, const Landscape& landscape, const Terrain& terrain, const Image& fluid) {
  const Frame& frame = landscape.frame;
  ParallelFor(picture.Height(), [&](int y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const vec2 point = frame.CentreOf(x, y);
      const vec2 toEdge = frame.size / 2.0f - glm::abs(point);
      const vec2 ground = terrain.GroundSeenAt(point);
      const float shallows = terrain.IsOpenSea(ground) ? Ramp(-120, -14, terrain.shore(ground)) : 1;
      const float opacity = shallows * Ramp(0, 50, std::min(toEdge.x, toEdge.y));
      picture.At(x, y) *= glm::mix(1.0f, opacity, fluid.At(x, y).r);
    }
  });
}

}  // namespace

glm::ivec2 CornerOf(const Prop& prop, const Frame& frame) {
  return glm::ivec2(glm::round(frame.ToPixel(prop.position) - prop.picture->rendering.pivot));
}

Painting Paint(const Landscape& landscape, PropStore& store) {
  const Frame& frame = landscape.frame;
  const Terrain terrain(landscape);
  const std::vector<Prop> props = PlaceProps(landscape, terrain, store);
  const Grid<float> shadows = CastShadows(props, frame, terrain);
  Grid<Surface> surfaces = CoverGround(landscape, terrain);
  GrowGrass(landscape, terrain, surfaces);

  Painting painting{LightGround(landscape, terrain, surfaces, shadows)};
  SmoothSkylines(painting.picture, terrain);
  painting.fluid = Image::Generate(surfaces.Size().x, surfaces.Size().y, [&](int x, int y) {
    const vec2 point = terrain.GroundSeenAt(frame.CentreOf(x, y));
    const float sun = terrain.sunlight(point) * Ramp(0.45f, 0, shadows.At(x, y));
    const float fluid = surfaces.At(x, y).fluid;
    return Pixel(fluid, glm::clamp(-terrain.shore(point) / kMaskDepth, 0.0f, 1.0f), fluid * sun, 1);
  });
  for (const Prop& prop : props) {
    Stamp(prop, prop.picture->rendering.figure, frame, [&](int x, int y, Pixel pixel) {
      painting.picture.At(x, y) = Over(pixel * Pixel(prop.tint, 1), painting.picture.At(x, y));
      painting.fluid.At(x, y).r *= 1 - pixel.a;
    });
    if (prop.role == Prop::Role::Foreground) painting.foreground.push_back(prop);
  }
  if (landscape.isChart) {
    FadeIntoSea(painting.picture, landscape, terrain, painting.fluid);
  } else {
    Grade(painting.picture, landscape);
  }
  return painting;
}

}  // namespace Kelvane::Bake::Land
