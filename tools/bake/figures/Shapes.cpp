/*
 * Builds the meshes of simple solids and hanging cloth, mostly by laying grids of quads whose
 * corners a small function computes. Lathe and Plate first clean a 2D outline, in a fixed order:
 * round it, drop repeated points, then derive normals and bevels. Each vertex carries a position,
 * a normal, pattern coordinates and usually an edge value, positive on ridges and negative in
 * hollows. Roughen works afterwards on a finished shape and changes its vertices in place.
 */
#include "bake/figures/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <numeric>

#include "bake/figures/Grain.h"

namespace Kelvane::Bake::Figures::Shapes {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using Vertex = Shape::Vertex;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSides = 28;

float Share(int index, int count) { return static_cast<float>(index) / static_cast<float>(count); }

template <typename Vector>
Vector Direction(Vector v) {
  // A zero vector stays zero instead of becoming NaN, so coinciding points do no harm to later
  // sums.
  return v / std::max(glm::length(v), 1e-12f);
}

/// Adds columns x rows quads whose corners `corner(column, row)` gives.
void AddGrid(Shape& shape, int columns, int rows, const std::function<Vertex(int, int)>& corner) {
  // Indices start after the vertices already there, so several grids can be added to one shape.
  const auto first = static_cast<unsigned>(shape.vertices.size());
  // Corners are asked for row by row, lowest row first. Tube carries a direction from one call to
  // the next and depends on this order.
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) shape.vertices.push_back(corner(column, row));
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const unsigned low = first + row * (columns + 1) + column;
      const unsigned high = low + columns + 1;
      shape.triangles.emplace_back(low, low + 1, high + 1);
      shape.triangles.emplace_back(low, high + 1, high);
    }
  }
}

/// Cuts every corner, again and again. A point given twice stays sharp, and so do the ends of an open line.
std::vector<vec2> Rounded(std::vector<vec2> points, bool closed) {
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<vec2> cut;
    if (!closed) cut.push_back(points.front());
    for (size_t i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
      // Each step keeps its points at one and three quarters, so a pass doubles the count: a
      // closed square goes from 4 to 8, 16 and 32 points. A step between two equal points yields
      // that point again, which is what keeps it sharp.
      const vec2 step = points[(i + 1) % points.size()] - points[i];
      cut.insert(cut.end(), {points[i] + step * 0.25f, points[i] + step * 0.75f});
    }
    if (!closed) cut.push_back(points.back());
    points = std::move(cut);
  }
  return points;
}

// Only neighbours are compared, so a last point equal to the first survives. Repeats must go
// because a step of zero length has no normal.
void DropRepeats(std::vector<vec2>& points) { points.erase(std::unique(points.begin(), points.end()), points.end()); }

/// The normal on the right of a step, which is outward for an anticlockwise outline.
vec2 Outward(vec2 from, vec2 to) { return Direction(vec2(to.y - from.y, from.x - to.x)); }

/// Neighbouring faces that meet at a shallow angle share their normal.
vec2 Softened(vec2 normal, vec2 neighbour) {
  constexpr float kCreaseCosine = 0.8f;
  // Beyond about 37 degrees the normal comes back unchanged, and Rings recognises a crease by
  // exactly that.
  return glm::dot(normal, neighbour) > kCreaseCosine ? Direction(normal + neighbour) : normal;
}

// One circle of a turned shape: the point holds radius and height, and the edge is 1 on an outer
// bevel, -1 in a hollow and 0 elsewhere.
struct Ring {
  vec2 point;
  vec2 normal;
  float edge;
};

// Gives two rings per step of the profile and a third at a crease. With a bevel of 1, the profile
// (0, 0), (5, 0), (5, 8) becomes (0, 0), (4, 0), about (4.72, 0.28), (5, 1) and (5, 8). Where
// there is no crease, the end of one step and the start of the next coincide, and Lathe skips the
// empty strip between them.
std::vector<Ring> Rings(const std::vector<vec2>& profile, float bevel) {
  std::vector<Ring> rings;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const vec2 from = profile[i];
    const vec2 to = profile[i + 1];
    const vec2 normal = Outward(from, to);
    const vec2 before = i > 0 ? Outward(profile[i - 1], from) : normal;
    const vec2 after = i + 2 < profile.size() ? Outward(to, profile[i + 2]) : normal;
    // At most 0.45 of the step is taken at either end, so the bevels of a short step cannot
    // overlap.
    const vec2 inset = Direction(to - from) * std::min(bevel, glm::distance(from, to) * 0.45f);
    // The second comparison is needed because two equal normals also soften to themselves, though
    // they form no crease.
    const bool creaseBefore = Softened(normal, before) == normal && before != normal;
    const bool creaseAfter = Softened(normal, after) == normal && after != normal;
    rings.push_back({creaseBefore ? from + inset : from, Softened(normal, before), 0});
    rings.push_back({creaseAfter ? to - inset : to, Softened(normal, after), 0});
    if (!creaseAfter) continue;
    const vec2 corner = Direction(normal + after);
    // The outline turns left at a convex corner, so this step then runs along the next side's
    // normal. The middle ring is pulled inward there and pushed outward in a hollow.
    const bool convex = glm::dot(to - from, after) > 0;
    rings.push_back({to + corner * glm::length(inset) * (convex ? -0.4f : 0.4f), corner, convex ? 1.0f : -1.0f});
  }
  return rings;
}

// Positive when b lies anticlockwise of a. The outline tests below all build on this sign.
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

/// Ear clipping of an anticlockwise outline.
std::vector<glm::uvec3> Triangulate(const std::vector<vec2>& outline) {
  std::vector<unsigned> left(outline.size());
  std::iota(left.begin(), left.end(), 0u);
  const auto corner = [&](size_t i) {
    return glm::uvec3(left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]);
  };
  const auto isEar = [&](glm::uvec3 ear) {
    const vec2 a = outline[ear.x], b = outline[ear.y], c = outline[ear.z];
    // An ear must turn left and hold no other remaining point. A point on the line that would
    // close the ear counts as inside, one on the other two sides does not.
    return Cross(b - a, c - b) > 0 && std::ranges::none_of(left, [&](unsigned other) {
             const vec2 p = outline[other];
             return Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) >= 0 && p != a && p != c;
           });
  };
  std::vector<glm::uvec3> triangles;
  while (left.size() >= 3) {
    // If no ear is found, the last corner is clipped untested. One corner goes in each round, so
    // the loop ends, with n - 2 triangles for n points.
    size_t i = 0;
    while (i + 1 < left.size() && !isEar(corner(i))) ++i;
    triangles.push_back(corner(i));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return triangles;
}

/// How far it is from a corner to the opposite side of the outline.
float WidthAt(const std::vector<vec2>& outline, size_t corner, vec2 inward) {
  float width = std::numeric_limits<float>::max();
  for (size_t i = 0; i < outline.size(); ++i) {
    const vec2 start = outline[i] - outline[corner];
    const vec2 side = outline[(i + 1) % outline.size()] - outline[i];
    // A side parallel to the ray has no single crossing and would divide by zero.
    if (Cross(inward, side) == 0) continue;
    const float distance = Cross(start, side) / Cross(inward, side);
    const float along = Cross(start, inward) / Cross(inward, side);
    // The small minimum leaves out the sides that meet at the corner itself. If nothing is hit,
    // the width stays at the largest float and limits nothing.
    if (distance > 1e-3f && along >= 0 && along <= 1) width = std::min(width, distance);
  }
  return width;
}

// The sum is twice the signed area, negative for a clockwise outline. Outward and Triangulate both
// rely on the order set here.
void MakeAnticlockwise(std::vector<vec2>& outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::ranges::reverse(outline);
}

/// `rest(across, down, lift)` places the cloth, lifted off its resting surface by its folds and ripples.
Shape Cloth(float width, bool closed, const Hang& hang, const std::function<vec3(float, float, float)>& rest) {
  // Ten columns to a whole fold, within limits: 3 folds get 30 columns, 1 fold gets 16.
  const int columns = std::clamp(static_cast<int>(hang.folds) * 10, 16, 120);
  constexpr int kRows = 16;
  const auto fold = [&](float across) {
    // The inner sine makes the folds uneven. It has the same value at both ends, so a closed cloth
    // with a whole number of folds meets itself.
    return std::sin(2 * kPi * across * hang.folds + 1.4f * std::sin(4 * kPi * across + 1));
  };
  const auto place = [&](float across, float down) {
    const float ripple = std::sin(2 * kPi * (down * 1.1f - hang.wavePhase) + 1.3f * std::sin(2 * kPi * across));
    // At the top the folds have a fifth of their depth and the ripple is 0; both grow to full
    // strength towards the hem.
    return rest(across, down, fold(across) * hang.foldDepth * (0.2f + 0.8f * down) + ripple * hang.wave * down);
  };
  Shape shape;
  AddGrid(shape, columns, kRows, [&](int column, int row) {
    constexpr float kNudge = 0.002f;
    const float across = Share(column, columns);
    const float fromMiddle = std::abs(across * 2 - 1);
    // A positive tail shortens the middle and leaves two points, a negative one shortens the sides
    // and leaves one. A tail of 4 on a length of 20 ends the middle column at 0.8.
    const float notch = hang.tail > 0 ? hang.tail * (1 - fromMiddle) : -hang.tail * fromMiddle;
    // One random amount serves four columns, rising by thirds from 0 to its full value, which
    // gives a saw-toothed hem.
    const float tatter = hang.ragged * Grain::Random({column / 4, 1, 1}) * static_cast<float>(column % 4) / 3;
    const float down = Share(row, kRows) * (1 - (notch + tatter) / hang.length);
    const vec3 position = place(across, down);
    // The slopes come from two nearby points of the cloth, so folds and ripples are in the normal.
    // Down crossed with across points to the side that a positive lift moves towards.
    const vec3 normal = glm::cross(place(across, down + kNudge) - position, place(across + kNudge, down) - position);
    // A closed cloth has no side edges; the full length is never less than the distance to the
    // hem, so the hem decides.
    const float toSide = closed ? hang.length : (1 - fromMiddle) * width / 2;
    const float toHem = std::min(toSide, (1 - Share(row, kRows)) * hang.length);
    const float ridge = hang.folds > 0 ? fold(across) * 0.6f * down : 0;
    return Vertex{position, Direction(normal), {across * width, -down * hang.length}, ridge, toHem};
  });
  return shape;
}

}  // namespace

Shape Box(vec3 size, float bevel, vec2 top) {
  constexpr vec3 kFaces[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, 1}}};
  const vec3 half = size / 2.0f;
  // The inner maximum keeps the clamp's range valid for a box that is thinner than the smallest
  // bevel allowed.
  bevel = std::clamp(bevel, 1e-3f, std::max(1e-3f, std::min({half.x, half.y, half.z})));
  const vec3 core = half - bevel;
  // How far the sides lean in per unit of height: a half width of 5, a height of 10 and a top of
  // 0.6 give 0.2. The normals are tilted up by this below.
  const vec2 lean = (1.0f - top) * vec2(half.x, half.z) / size.y;
  Shape shape;
  for (const auto& [right, up] : kFaces) {
    const vec3 out = glm::cross(right, up);
    AddGrid(shape, 3, 3, [&](int column, int row) {
      // Of the four columns, 0 and 1 belong to one side and 2 and 3 to the other. The outer ones
      // differ from the inner only in their normal, which carries them out along the bevel. Rows
      // work the same way.
      const vec3 side = right * (column < 2 ? -1.0f : 1.0f) + up * (row < 2 ? -1.0f : 1.0f);
      const vec3 rim = right * static_cast<float>(column % 3 == 0) + up * static_cast<float>(row % 3 == 0);
      vec3 normal = glm::normalize(out + side * glm::abs(rim));
      // Neighbouring faces get the same position and normal along their common rim, so they meet
      // without a gap although they share no vertices. The last term stands the box on y = 0.
      vec3 position = (side + out) * core + normal * bevel + vec3(0, half.y, 0);
      const vec2 taper = glm::mix(vec2(1), top, position.y / size.y);
      position *= vec3(taper.x, 1, taper.y);
      normal.y += std::abs(normal.x) * lean.x + std::abs(normal.z) * lean.y;
      return Vertex{position,
                    Direction(normal),
                    {glm::dot(position, right), glm::dot(position, up)},
                    rim == vec3(0) ? 0.0f : 1.0f};
    });
  }
  return shape;
}

Shape Ball(vec3 radii) {
  constexpr int kRows = kRoundSides / 2;
  Shape shape;
  AddGrid(shape, kRoundSides, kRows, [&](int column, int row) {
    // Runs from -pi to pi, which puts the seam at -z. The first and last columns coincide but have
    // different pattern coordinates.
    const float around = (Share(column, kRoundSides) * 2 - 1) * kPi;
    const float up = (Share(row, kRows) - 0.5f) * kPi;
    const vec3 unit(std::sin(around) * std::cos(up), std::sin(up), std::cos(around) * std::cos(up));
    // Dividing by the radii gives the true normal of a stretched ball; the unit direction would be
    // right only for equal radii.
    return Vertex{unit * radii, Direction(unit / radii), {around * radii.x, up * radii.y}};
  });
  return shape;
}

Shape Rock(vec3 radii, float seed) {
  constexpr int kFacets = 22;
  constexpr int kRows = 28;
  constexpr float kEdgeWidth = 0.05f;
  std::vector<vec4> facets;
  for (int i = 0; i < kFacets; ++i) {
    const auto random = [&](float which) { return Grain::Random({i, which, seed * 100}); };
    // Every facet gets its own band of height, so the planes spread over the whole ball instead of
    // crowding together.
    const float y = 1 - 2 * (static_cast<float>(i) + random(0)) / kFacets;
    const float around = static_cast<float>(i) * 2.4f + random(1) * 1.2f + seed;
    const float flat = std::sqrt(std::max(0.0f, 1 - y * y));
    facets.emplace_back(flat * std::sin(around), y, flat * std::cos(around), 0.74f + 0.22f * random(2));
  }
  Shape shape;
  AddGrid(shape, kRows * 2, kRows, [&](int column, int row) {
    const float around = (Share(column, kRows) - 1) * kPi;
    const float up = (Share(row, kRows) - 0.5f) * kPi;
    const vec3 unit(std::sin(around) * std::cos(up), std::sin(up), std::cos(around) * std::cos(up));
    // The ball of this radius bounds the rock wherever no plane cuts nearer to the centre.
    float reach = 1.2f;
    float nextReach = reach + kEdgeWidth;
    vec3 normal = unit;
    for (const vec4& facet : facets) {
      // The distance along the ray to the facet's plane. The floor sends planes that face away far
      // out, so they never win.
      const float distance = facet.w / std::max(glm::dot(vec3(facet), unit), 1e-3f);
      // This must come before `reach` changes. With a reach of 0.9 and a next of 1.0, a distance
      // of 0.8 moves 0.9 to the next place and then becomes the reach.
      nextReach = std::min(nextReach, std::max(distance, reach));
      if (distance < reach) std::tie(reach, normal) = std::pair(distance, vec3(facet));
    }
    // 1 where two planes are equally near, which is the ridge between them, falling to 0 once they
    // are 0.05 apart.
    const float edge = 1 - glm::smoothstep(0.0f, kEdgeWidth, nextReach - reach);
    return Vertex{unit * reach * radii, Direction(normal / radii), {around * radii.x, up * radii.y}, edge};
  });
  return shape;
}

// The profile holds radius and height and must run upwards along the outside for its normals to
// point out. It must not be empty. Rounding comes before the repeats are dropped, because a
// doubled point marks a sharp corner.
Shape Lathe(std::vector<vec2> profile, const Turning& turning) {
  if (turning.smooth) profile = Rounded(std::move(profile), false);
  DropRepeats(profile);
  const std::vector<Ring> rings = Rings(profile, turning.bevel);
  const float girth = std::ranges::max(profile, {}, [](vec2 point) { return point.x; }).x;
  const bool faceted = turning.sides > 0;
  const int sides = faceted ? turning.sides : kRoundSides;
  const auto radial = [&](float side) {
    // The half step turns the middle of side 0 to angle 0, so a faceted shape shows a flat side
    // towards +z.
    const float angle = ((side - 0.5f) / static_cast<float>(sides)) * 2 * kPi;
    return vec3(std::sin(angle), 0, std::cos(angle));
  };
  Shape shape;
  float climbed = 0;
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const float length = glm::distance(rings[i].point, rings[i + 1].point);
    if (length == 0) continue;
    // Nearly flat strips take their pattern from x and z, as seen from above; others wrap it
    // around the axis.
    const bool level = std::abs(rings[i].point.y - rings[i + 1].point.y) < length * 0.1f;
    const auto corner = [&](int side, float facing, int row) {
      const Ring& ring = rings[i + row];
      const vec3 position = radial(static_cast<float>(side)) * ring.point.x + vec3(0, ring.point.y, 0);
      const vec3 out = radial(facing);
      // On a facet the pattern is measured along its flat face and shifted by the facing, so each
      // side shows another piece of it.
      const float along =
          faceted ? glm::dot(position, vec3(out.z, 0, -out.x)) + facing * girth : Share(side, sides) * 2 * kPi * girth;
      const vec2 surface = level ? vec2(position.x, -position.z) : vec2(along, climbed + length * row);
      return Vertex{position, out * ring.normal.x + vec3(0, ring.normal.y, 0), surface, ring.edge};
    };
    // The pattern's seam is at the back.
    for (int side = -sides / 2; side < sides - sides / 2; ++side) {
      AddGrid(shape, 1, 1, [&](int column, int row) {
        // A facet uses the direction of its middle at both corners and looks flat. A round side
        // uses each corner's own direction and looks smooth.
        return corner(side + column, static_cast<float>(side) + (faceted ? 0.5f : static_cast<float>(column)), row);
      });
    }
    if (!level) climbed += length;
  }
  return shape;
}

// Runs a smooth curve through every given point, blending the radius in w along with the position.
// Two points stay a single straight step; three give 1 + 2 * 5 = 11 points. At least one point is
// needed.
std::vector<vec4> Curve(std::span<const vec4> points) {
  const int steps = points.size() > 2 ? 5 : 1;
  std::vector<vec4> curve{points.front()};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const vec4 from = points[i];
    const vec4 to = points[i + 1];
    // The slope at a point comes from its two neighbours, so adjoining pieces meet without a kink.
    // At the ends the step itself is used.
    const vec4 leaving = i > 0 ? (to - points[i - 1]) / 2.0f : to - from;
    const vec4 arriving = i + 2 < points.size() ? (points[i + 2] - from) / 2.0f : to - from;
    for (int step = 1; step <= steps; ++step) {
      const float t = Share(step, steps);
      vec4 point = glm::mix(from, to, t * t * (3 - 2 * t)) + t * (1 - t) * (leaving * (1 - t) - arriving * t);
      // The curve can overshoot between points, and a radius must not go below zero.
      point.w = std::max(point.w, 0.0f);
      curve.push_back(point);
    }
  }
  return curve;
}

Shape Tube(std::span<const vec4> curve) {
  constexpr int kSides = 12;
  constexpr int kCapRows = 3;
  const int last = static_cast<int>(curve.size()) - 1;
  // Oblique, so that it is not parallel to a tube along an axis. Each row takes it over from the
  // one before and only removes the part along the new direction, which keeps the tube from
  // twisting.
  vec3 across(0.36f, 0.48f, 0.8f);
  Shape shape;
  AddGrid(shape, kSides, last + 2 * kCapRows, [&](int column, int row) {
    // The first and last curve points serve several rows each, and these form the round caps.
    const int index = std::clamp(row - kCapRows, 0, last);
    const vec4 step = curve[std::min(index + 1, last)] - curve[std::max(index - 1, 0)];
    const vec3 forward = Direction(vec3(step));
    across = Direction(across - forward * glm::dot(across, forward));
    const float around = Share(column, kSides) * 2 * kPi;
    // Runs from -90 degrees at the start's pole to 0 along the tube and on to 90 at the end's
    // pole.
    const float cap = Share(row - kCapRows - index, kCapRows) * kPi / 2;
    const vec3 side = across * std::cos(around) + glm::cross(forward, across) * std::sin(around);
    const vec3 out = side * std::cos(cap) + forward * std::sin(cap);
    const vec3 position = vec3(curve[index]) + out * curve[index].w;
    const float widening = step.w / std::max(glm::length(vec3(step)), 1e-6f);
    // Where the tube widens, the normal leans back against its direction. The cosine takes this
    // away towards the poles.
    return Vertex{position, Direction(out - forward * widening * std::cos(cap)), {around * curve[0].w, position.y}};
  });
  return shape;
}

Shape Plate(std::vector<vec2> outline, float thickness, float bevel, bool smooth) {
  if (smooth) outline = Rounded(std::move(outline), true);
  DropRepeats(outline);
  // A closing point that repeats the first would give a side without length.
  if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
  MakeAnticlockwise(outline);
  const size_t count = outline.size();
  const auto sideNormal = [&](size_t i) { return Outward(outline[i % count], outline[(i + 1) % count]); };
  const auto inner = [&](size_t i) {
    const vec2 mitre = Direction(sideNormal(i + count - 1) + sideNormal(i));
    // At a right angle the cosine is 0.71, so the point moves in by 1.41 bevels, one from either
    // side. The floor limits sharp corners to 2.5 bevels.
    const float inset = bevel / std::max(glm::dot(mitre, sideNormal(i)), 0.4f);
    // Opposite corners may each take just under half of the width, so the inner outline does not
    // cross itself in narrow places.
    return outline[i % count] - mitre * std::min(inset, WidthAt(outline, i % count, -mitre) * 0.48f);
  };
  const float half = thickness / 2;
  const float drop = std::min(bevel, half);
  const std::vector<glm::uvec3> face = Triangulate(outline);
  Shape shape;
  // Each pass adds one face, its bevel and the half of the side wall that reaches from there to z
  // = 0.
  for (const float front : {1.0f, -1.0f}) {
    const auto first = static_cast<unsigned>(shape.vertices.size());
    for (size_t i = 0; i < count; ++i) shape.vertices.push_back({{inner(i), half * front}, {0, 0, front}, inner(i)});
    for (const glm::uvec3& triangle : face) shape.triangles.push_back(triangle + first);
    for (size_t i = 0; i < count; ++i) {
      // End 0 is softened with the side before and end 1 with the side after, so shallow corners
      // look round.
      const auto normal = [&](int end) { return Softened(sideNormal(i), sideNormal(i + (end ? 1 : count - 1))); };
      AddGrid(shape, 1, 1, [&](int end, int inward) {
        const vec2 point = inward ? inner(i + end) : outline[(i + end) % count];
        return Vertex{{point, (inward ? half : half - drop) * front},
                      Direction(vec3(normal(end) * drop, bevel * front)),
                      point,
                      inward ? 0.5f : 1.0f};
      });
      AddGrid(shape, 1, 1, [&](int end, int outward) {
        const vec3 position(outline[(i + end) % count], outward ? (half - drop) * front : 0);
        return Vertex{position, {normal(end), 0}, {position.z, position.y}};
      });
    }
  }
  return shape;
}

Shape Flag(float width, const Hang& hang) {
  return Cloth(width, false, hang, [&](float across, float down, float lift) {
    return vec3((across - 0.5f) * width, -down * hang.length, lift);
  });
}

Shape Drape(float upperRadius, float lowerRadius, float arc, const Hang& hang) {
  // The width is measured along the hem, where the cloth is widest if it flares. From 360 degrees
  // on there are no side edges.
  return Cloth(glm::radians(arc) * lowerRadius, arc >= 360, hang, [&](float across, float down, float lift) {
    const float angle = glm::radians(arc) * (across - 0.5f);
    // Halfway down, the radius has already covered 0.575 of its change, so the cloth spreads
    // faster near the top.
    const float radius = glm::mix(upperRadius, lowerRadius, down * (1.3f - 0.3f * down)) + lift;
    return vec3(-std::sin(angle) * radius, -down * hang.length, -std::cos(angle) * radius);
  });
}

// Depth and size must not be 0, since both are divided by. The height depends on the position
// alone, so vertices that share position and normal stay together.
void Roughen(Shape& shape, float depth, float size, float seed) {
  const float nudge = size * 0.1f;
  const auto lift = [&](vec3 point) { return (Grain::Smooth(point / size + seed * 7.3f) * 2 - 1) * depth; };
  for (Vertex& vertex : shape.vertices) {
    const vec3 p = vertex.position;
    const float here = lift(p);
    const vec3 slope =
        (vec3(lift(p + vec3(nudge, 0, 0)), lift(p + vec3(0, nudge, 0)), lift(p + vec3(0, 0, nudge))) - here) / nudge;
    vertex.position += vertex.normal * here;
    // Only the part of the slope that lies along the surface tilts the normal; the last term puts
    // back the part along the normal.
    vertex.normal = Direction(vertex.normal - slope + vertex.normal * glm::dot(slope, vertex.normal));
    // Raised spots count more as edges and sunken ones less: a lift of the full depth adds 0.5.
    vertex.edge += here / depth * 0.5f;
  }
}

}  // namespace Kelvane::Bake::Figures::Shapes
