/*
 * Computes surface patterns point by point from noise and simple geometry. Each pattern is a
 * function without state that fills a Texel from the position in space, the place on the unrolled
 * surface, or both. Patterns laid in rows share CourseAt, those made of irregular patches use
 * Grain's cells, and FindPattern hands them out by name.
 */
#include "bake/figures/Finish.h"

#include <algorithm>
#include <cmath>

#include "bake/figures/Grain.h"

namespace Kelvane::Bake::Figures {
namespace {

using glm::smoothstep;
using glm::vec2;
using glm::vec3;

/// A point's place in rows of pieces, every other row shifted by half a piece.
struct Course {
  vec2 inside;  // 0..1 across the piece
  float random;
};

// Rows are 1 high, and `stagger` adds a random shift to each row. With a width of 1 and no
// stagger, the point (2, 3.4) lies in row 3 at 2 + 1.5 = 3.5, so it is at (0.5, 0.4) inside its
// piece.
Course CourseAt(vec2 surface, float pieceWidth, float stagger) {
  const float row = std::floor(surface.y);
  const float along = surface.x / pieceWidth + row * 0.5f + stagger * Grain::Random({row, 3, 1});
  return {{glm::fract(along), surface.y - row}, Grain::Random({along, row, 5})};
}

// Expects 0..1, and gives 0 at both edges and 0.5 in the middle.
float ToEdge(float inside) { return std::min(inside, 1 - inside); }

Texel Mottle(vec3 solid, vec2) {
  const float noise = Grain::Rough(solid);
  return {smoothstep(0.2f, 0.8f, noise), noise * 0.04f};
}

Texel Bricks(vec3 solid, vec2 surface) {
  constexpr float kWidth = 1.7f;
  const float noise = Grain::Smooth(solid * 2.3f);
  const Course course = CourseAt(surface, kWidth, 0.3f);
  // The sideways distance is scaled by the width so that upright and level joints come out equally
  // thick. The noise makes them uneven.
  const float edge = std::min(ToEdge(course.inside.x) * kWidth, ToEdge(course.inside.y)) + (noise - 0.5f) * 0.06f;
  return {course.random * 0.8f + noise * 0.2f, smoothstep(0.0f, 0.2f, edge) * 0.1f + noise * 0.05f,
          1 - smoothstep(0.02f, 0.09f, edge)};
}

Texel Planks(vec3, vec2 surface) {
  const float plank = Grain::Random({surface.x, 0, 9});
  // The grain changes 5 / 0.4 = 12.5 times faster across the plank than along it. The last
  // coordinate moves each plank to another part of the noise, so the grain doesn't run on into its
  // neighbour.
  const float grain = Grain::Smooth({surface.x * 5, surface.y * 0.4f, plank * 40});
  const float edge = ToEdge(glm::fract(surface.x));
  return {plank * 0.6f + grain * 0.4f, smoothstep(0.0f, 0.16f, edge) * 0.08f + grain * 0.03f,
          1 - smoothstep(0.03f, 0.11f, edge)};
}

// Planks turned by a quarter, by swapping the axes.
Texel Boards(vec3 solid, vec2 surface) { return Planks(solid, {surface.y, surface.x}); }

Texel Thatch(vec3, vec2 surface) {
  const float straw = Grain::Smooth({surface.x * 6, surface.y * 0.6f, 0});
  // Also shifts the layers by up to about a third of their height, which frays their edges.
  const float layer = glm::fract(surface.y + straw * 0.35f);
  return {straw * 0.6f + layer * 0.4f, straw * 0.07f - layer * 0.1f, smoothstep(0.7f, 1.0f, layer) * 0.6f};
}

// Each tile's rounded lower end overlaps, and shades, the row below it.
Texel Tiles(vec3, vec2 surface) {
  const Course course = CourseAt(surface, 0.95f, 0);
  const float side = std::abs(course.inside.x * 2 - 1);
  // The cubic term leaves the middle of the end flat and lifts its corners by 0.4. At a height of
  // 0.3 the middle is 0.3 above the end and unshaded, while the corner is at -0.1 and fully
  // shaded.
  const float aboveEnd = course.inside.y - 0.4f * side * side * side;
  const float shade = std::max(smoothstep(0.72f, 1.0f, course.inside.y), 1 - smoothstep(-0.04f, 0.05f, aboveEnd));
  return {course.random * 0.7f + course.inside.y * 0.3f, -course.inside.y * 0.12f - side * side * 0.04f,
          std::max(shade, smoothstep(0.85f, 1.0f, side)) * 0.7f};
}

// The threshold lies around 0.25, so stripe and gap each take half of a unit, with a soft border.
Texel Stripes(vec3, vec2 surface) { return {smoothstep(0.22f, 0.28f, ToEdge(glm::fract(surface.x)))}; }

Texel Wraps(vec3 solid, vec2) {
  // The share of x tilts the bands by one unit in four.
  const float along = solid.y + solid.x * 0.25f;
  const float edge = ToEdge(glm::fract(along));
  return {Grain::Random({along, 0, 2}), smoothstep(0.0f, 0.4f, edge) * 0.14f,
          (1 - smoothstep(0.02f, 0.14f, edge)) * 0.7f};
}

Texel Cloth(vec3 solid, vec2) {
  // Noise squeezed in y by 0.3 gives creases that run mostly up and down.
  const float crease = Grain::Smooth(solid * vec3(1, 0.3f, 1));
  return {crease * 0.7f + Grain::Smooth(solid * 9.0f) * 0.3f, crease * 0.16f};
}

Texel Strands(vec3 solid, vec2) {
  const float strand = Grain::Rough(solid * vec3(3, 0.18f, 3));
  return {smoothstep(0.2f, 0.8f, strand), strand * 0.2f, (1 - smoothstep(0.2f, 0.42f, strand)) * 0.55f};
}

Texel Cracks(vec3 solid, vec2) {
  const Grain::Cell cell = Grain::CellAt(solid);
  const float noise = Grain::Smooth(solid * 4.0f);
  return {cell.random * 0.7f + noise * 0.3f, smoothstep(0.0f, 0.22f, cell.toBorder) * 0.07f + noise * 0.025f,
          1 - smoothstep(0.02f, 0.09f, cell.toBorder)};
}

Texel Leaves(vec3 solid, vec2) {
  const Grain::Cell cell = Grain::CellAt(solid);
  // Falls with the square of the distance from the centre, so each leaf bulges; Hammered uses the
  // opposite sign and gets dents.
  return {cell.random, -cell.toCentre * cell.toCentre * 0.45f, smoothstep(0.5f, 0.9f, cell.toCentre) * 0.6f};
}

Texel Hammered(vec3 solid, vec2) {
  const Grain::Cell cell = Grain::CellAt(solid);
  return {Grain::Rough(solid * 0.4f), cell.toCentre * cell.toCentre * 0.05f};
}

struct NamedPattern {
  std::string_view name;
  Pattern pattern;
};

constexpr NamedPattern kPatterns[] = {
    {"mottle", Mottle}, {"bricks", Bricks},   {"planks", Planks},     {"boards", Boards}, {"thatch", Thatch},
    {"tiles", Tiles},   {"stripes", Stripes}, {"wraps", Wraps},       {"cloth", Cloth},   {"strands", Strands},
    {"cracks", Cracks}, {"leaves", Leaves},   {"hammered", Hammered},
};

}  // namespace

// Needs the exact name, in lower case, and gives null for an unknown one, so the caller has to
// check.
Pattern FindPattern(std::string_view name) {
  const auto found = std::ranges::find(kPatterns, name, &NamedPattern::name);
  return found == std::end(kPatterns) ? nullptr : found->pattern;
}

}  // namespace Kelvane::Bake::Figures
