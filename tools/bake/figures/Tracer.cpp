/*
 * Merges the placed pieces of a figure into one triangle mesh in an Embree scene and casts rays at
 * it. The constructor fills the points, the table of first triangles and the scene, and both
 * queries then only read them. Embree numbers the triangles across the whole figure, so Trace uses
 * the table to turn such a number back into a piece and a triangle within it.
 */
#include "bake/figures/Tracer.h"

#include <algorithm>
#include <stdexcept>

#include <embree3/rtcore.h>

namespace Kelvane::Bake::Figures {
namespace {

// The zeros before and after the direction are the near limit and the time. `reach` is the far
// limit, counted in lengths of `direction`, and the full mask filters nothing out.
RTCRay MakeRay(glm::vec3 from, glm::vec3 direction, float reach) {
  return {from.x, from.y, from.z, 0, direction.x, direction.y, direction.z, 0, reach, ~0u, 0, 0};
}

// The baker spreads its own work over threads, and one builder thread keeps the result repeatable.
RTCDevice Device() {
  // Made on first use, shared by every scene and released when the program ends.
  static const std::unique_ptr<RTCDeviceTy, void (*)(RTCDevice)> device(rtcNewDevice("threads=1"), rtcReleaseDevice);
  if (!device) throw std::runtime_error("the ray tracing library does not run on this processor");
  return device.get();
}

template <typename Element>
void Fill(RTCGeometry geometry, RTCBufferType type, RTCFormat format, const std::vector<Element>& elements) {
  void* buffer = rtcSetNewGeometryBuffer(geometry, type, 0, format, sizeof(Element), elements.size());
  std::ranges::copy(elements, static_cast<Element*>(buffer));
}

}  // namespace

struct Tracer::Index {
  RTCScene scene = rtcNewScene(Device());
  ~Index() { rtcReleaseScene(scene); }
};

Tracer::Tracer(const Figure& figure) : _index(std::make_unique<Index>()) {
  std::vector<glm::uvec3> triangles;
  for (const Figure::Piece& piece : figure.pieces) {
    const auto firstPoint = static_cast<unsigned>(_points.size());
    // Pieces of 10 and 5 triangles give the table {0, 10}.
    _firstTriangleOfPiece.push_back(triangles.size());
    for (const auto& vertex : piece.shape->vertices)
      _points.emplace_back(piece.transform * glm::vec4(vertex.position, 1));
    // Each shape counts its vertices from 0, so its indices move up by the number of points
    // already placed.
    for (const glm::uvec3& triangle : piece.shape->triangles) triangles.push_back(triangle + firstPoint);
  }
  if (triangles.empty()) throw std::runtime_error("the figure has nothing to draw");
  RTCGeometry geometry = rtcNewGeometry(Device(), RTC_GEOMETRY_TYPE_TRIANGLE);
  Fill(geometry, RTC_BUFFER_TYPE_VERTEX, RTC_FORMAT_FLOAT3, _points);
  Fill(geometry, RTC_BUFFER_TYPE_INDEX, RTC_FORMAT_UINT3, triangles);
  rtcCommitGeometry(geometry);
  rtcAttachGeometry(_index->scene, geometry);
  // The scene holds its own reference once the geometry is attached, so this one can go.
  rtcReleaseGeometry(geometry);
  rtcCommitScene(_index->scene);
}

Tracer::~Tracer() = default;

std::optional<Tracer::Hit> Tracer::Trace(glm::vec3 from, glm::vec3 direction, float reach) const {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRayHit query{.ray = MakeRay(from, direction, reach)};
  query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(_index->scene, &context, &query);
  if (query.hit.geomID == RTC_INVALID_GEOMETRY_ID) return std::nullopt;
  const size_t triangle = query.hit.primID;
  // The last start that is not above the triangle marks its piece: with {0, 10}, triangle 12 is
  // number 2 of piece 1. A piece without triangles shares its start with the next one and is
  // passed over.
  const auto piece = std::ranges::upper_bound(_firstTriangleOfPiece, triangle) - 1;
  return Hit{static_cast<size_t>(piece - _firstTriangleOfPiece.begin()),
             triangle - *piece,
             {query.hit.u, query.hit.v},
             from + direction * query.ray.tfar};
}

bool Tracer::Blocked(glm::vec3 from, glm::vec3 direction, float reach) const {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRay ray = MakeRay(from, direction, reach);
  rtcOccluded1(_index->scene, &context, &ray);
  // Embree reports a hit by setting the far limit to minus infinity.
  return ray.tfar < 0;
}

}  // namespace Kelvane::Bake::Figures
