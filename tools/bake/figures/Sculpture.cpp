/*
 * Turns a list of lumps into one triangle mesh. Field folds the lumps, in their order, into a
 * signed distance; Mesher samples that on a grid and lays a skin where the sign changes. Sculpt
 * joins the two, and the field must outlive the mesher, which holds only a reference to it.
 */
#include "bake/figures/Sculpture.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Kelvane::Bake::Figures {
namespace {

using glm::ivec3;
using glm::vec3;
using glm::vec4;

constexpr float kFar = 1e6f;

// Bit 0 is x, bit 1 y and bit 2 z: 5 gives (1, 0, 1), and 1, 2 and 4 give the unit steps.
ivec3 Corner(int index) { return {index & 1, (index >> 1) & 1, index >> 2}; }

template <typename Visit>
void ForEachCell(ivec3 from, ivec3 to, int stride, Visit visit) {
  for (int z = from.z; z < to.z; z += stride) {
    for (int y = from.y; y < to.y; y += stride) {
      for (int x = from.x; x < to.x; x += stride) visit(ivec3(x, y, z));
    }
  }
}

float DistanceTo(const Lump& lump, vec3 point) {
  const vec3 first(lump.first);
  switch (lump.form) {
    case Lump::Form::Ball: {
      // An estimate, exact for equal radii: with radii of 2, a point at x = 3 gives 1.5 * 0.5 /
      // 0.75 = 1. At the centre the slope is 0, so the division is avoided.
      const float scaled = glm::length(point / first);
      const float slope = glm::length(point / (first * first));
      return slope > 0 ? scaled * (scaled - 1) / slope : -first.x;
    }
    case Lump::Form::Box: {
      // The box stands on y = 0. The bevel added here is taken off again below, which rounds the
      // edges without making the box larger.
      const vec3 beyond = glm::abs(point - vec3(0, first.y / 2, 0)) - first / 2.0f + lump.first.w;
      return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max({beyond.x, beyond.y, beyond.z}), 0.0f) -
             lump.first.w;
    }
    case Lump::Form::Limb: {
      const vec3 axis = vec3(lump.second) - first;
      const float along = std::clamp(glm::dot(point - first, axis) / std::max(glm::dot(axis, axis), 1e-9f), 0.0f, 1.0f);
      return glm::distance(point, first + axis * along) - glm::mix(lump.first.w, lump.second.w, along);
    }
  }
  return kFar;
}

std::pair<vec3, vec3> LocalBounds(const Lump& lump) {
  const vec3 first(lump.first);
  const vec3 second(lump.second);
  if (lump.form == Lump::Form::Ball) return {-first, first};
  if (lump.form == Lump::Form::Box) return {first * vec3(-0.5f, 0, -0.5f), first * vec3(0.5f, 1, 0.5f)};
  return {glm::min(first - lump.first.w, second - lump.second.w),
          glm::max(first + lump.first.w, second + lump.second.w)};
}

// Dips below the smaller distance where the two differ by less than `blend`: equal distances with
// a blend of 4 give 16 / 16 = 1 less. A blend of 0 never reaches the division.
float SmoothMin(float a, float b, float blend) {
  const float overlap = std::max(blend - std::abs(a - b), 0.0f);
  return std::min(a, b) - (overlap > 0 ? overlap * overlap / (4 * blend) : 0);
}

/// The signed distance to the sculpture's skin, negative inside.
class Field {
 public:
  explicit Field(std::span<const Lump> lumps) {
    for (const Lump& lump : lumps) {
      const glm::mat3 axes(lump.transform);
      Placed placed{lump, glm::inverse(lump.transform),
                    std::min({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])})};
      const auto [from, to] = LocalBounds(lump);
      for (int corner = 0; corner < 8; ++corner) {
        const vec3 point = lump.transform * vec4(glm::mix(from, to, vec3(Corner(corner))), 1);
        placed.low = glm::min(placed.low, point - lump.blend);
        placed.high = glm::max(placed.high, point + lump.blend);
      }
      _lumps.push_back(placed);
      // A cut only takes clay away, so it must not widen the bounds of the mesh.
      if (lump.cut) continue;
      low = glm::min(low, placed.low);
      high = glm::max(high, placed.high);
    }
  }

  float operator()(vec3 point) const {
    float distance = kFar;
    for (const Placed& placed : _lumps) {
      const vec3 outside = glm::max(placed.low - point, point - placed.high);
      const float sign = placed.lump.cut ? -1.0f : 1.0f;
      // The box already includes the blend, so a lump further off than the current distance is
      // taken to have no effect here.
      if (std::max({outside.x, outside.y, outside.z}) > std::abs(distance)) continue;
      const float own = DistanceTo(placed.lump, placed.toLocal * vec4(point, 1)) * placed.scale;
      // For a cut the signs flip, which turns the smooth minimum into a smooth maximum of the
      // distance so far and the lump's negated distance.
      distance = sign * SmoothMin(sign * distance, own, placed.lump.blend);
    }
    return distance;
  }

  vec3 low{kFar};
  vec3 high{-kFar};

 private:
  struct Placed {
    Lump lump;
    glm::mat4 toLocal;
    float scale;
    vec3 low{kFar};
    vec3 high{-kFar};
  };
  std::vector<Placed> _lumps;
};

/// Surface nets: one vertex in every cell that the skin passes through, one quad around every edge that it crosses.
class Mesher {
 public:
  Mesher(const Field& field, int fineness) : _field(field) {
    const vec3 extent = field.high - field.low;
    _cell = std::max({extent.x, extent.y, extent.z}) / static_cast<float>(fineness);
    _origin = field.low - 2 * _cell;
    // Two spare cells below and the rest above keep the skin off the grid's border.
    _size = ivec3(extent / _cell) + 6;
    _distances.resize(Index(_size - 1) + 1);
    _vertexOfCell.resize(_distances.size());
  }

  Shape Mesh() {
    // Vertices need the samples, and quads need the vertices. The last pass starts at 1 because it
    // looks back one cell. The shape is moved out at the end, so this works once.
    ForEachCell(ivec3(0), _size, kBlock, [this](ivec3 block) { Sample(block); });
    ForEachCell(ivec3(0), _size - 1, 1, [this](ivec3 cell) { AddVertex(cell); });
    ForEachCell(ivec3(1), _size - 1, 1, [this](ivec3 cell) { AddQuads(cell); });
    return std::move(_shape);
  }

 private:
  static constexpr int kBlock = 3;

  size_t Index(ivec3 cell) const { return (static_cast<size_t>(cell.z) * _size.y + cell.y) * _size.x + cell.x; }
  vec3 Point(vec3 cell) const { return _origin + cell * _cell; }

  // Far from the skin one sample serves a whole block.
  void Sample(ivec3 block) {
    const float middle = _field(Point(block + kBlock / 2));
    // Cells touching the block reach at most two steps per axis from its middle, about 3.5 cells.
    // Beyond 4, a field that changes no faster than distance keeps its sign there, so no crossing
    // is placed from a copied value.
    const bool far = std::abs(middle) > (kBlock + 1) * _cell;
    ForEachCell(block, glm::min(block + kBlock, _size), 1,
                [&](ivec3 cell) { _distances[Index(cell)] = far ? middle : _field(Point(cell)); });
  }

  void AddVertex(ivec3 cell) {
    vec4 crossings(0);
    for (int corner = 0; corner < 8; ++corner) {
      const float here = _distances[Index(cell + Corner(corner))];
      for (const int axis : {1, 2, 4}) {
        if (corner & axis) continue;
        const float there = _distances[Index(cell + Corner(corner | axis))];
        if ((here < 0) == (there < 0)) continue;
        // Samples of -1 and 3 put the crossing a quarter of the way along the edge. The w
        // component counts crossings for the average.
        crossings += vec4(vec3(Corner(corner)) + vec3(Corner(axis)) * (here / (here - there)), 1);
      }
    }
    if (crossings.w == 0) return;
    _vertexOfCell[Index(cell)] = static_cast<unsigned>(_shape.vertices.size());
    _shape.vertices.push_back(VertexAt(Point(vec3(cell) + vec3(crossings) / crossings.w)));
  }

  // Four samples around the point give both the slope and, by their mean, how convex the skin is.
  Shape::Vertex VertexAt(vec3 point) const {
    constexpr vec3 kProbes[] = {{1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {1, 1, 1}};
    constexpr float kRidgeGain = 5;
    vec3 slope(0);
    float mean = 0;
    for (const vec3& probe : kProbes) {
      const float ahead = _field(point + probe * _cell * 0.5f);
      const float behind = _field(point - probe * _cell * 0.5f);
      slope += probe * (ahead - behind);
      mean += (ahead + behind) / 8;
    }
    // Around a convex spot the mean exceeds the value at the point: 0.1 cells more gives a ridge
    // of 0.5. Hollows come out negative.
    const float ridge = std::clamp((mean - _field(point)) / _cell * kRidgeGain, -1.0f, 1.0f);
    return {point, slope / std::max(glm::length(slope), 1e-12f), {point.x, point.y}, ridge};
  }

  void AddQuads(ivec3 cell) {
    const auto vertex = [&](ivec3 back) { return _vertexOfCell[Index(cell - back)]; };
    for (int axis = 0; axis < 3; ++axis) {
      // The sign test matches AddVertex, so the four cells around a crossed edge have their
      // vertices. The winding is the same whichever end is inside; the normals tell which way is
      // out.
      if ((_distances[Index(cell)] < 0) == (_distances[Index(cell + Corner(1 << axis))] < 0)) continue;
      const ivec3 u = Corner(1 << (axis + 1) % 3);
      const ivec3 v = Corner(1 << (axis + 2) % 3);
      _shape.triangles.emplace_back(vertex(ivec3(0)), vertex(u), vertex(u + v));
      _shape.triangles.emplace_back(vertex(ivec3(0)), vertex(u + v), vertex(v));
    }
  }

  const Field& _field;
  float _cell;
  vec3 _origin;
  ivec3 _size;
  std::vector<float> _distances;
  std::vector<unsigned> _vertexOfCell;
  Shape _shape;
};

}  // namespace

Shape Sculpt(std::span<const Lump> lumps, int fineness) {
  // Also true for an empty list. Without a lump that adds clay, the field's bounds would stay
  // inside out.
  if (std::ranges::all_of(lumps, &Lump::cut)) return {};
  const Field field(lumps);
  return Mesher(field, fineness).Mesh();
}

}  // namespace Kelvane::Bake::Figures
