/*
 * Turns a ray's hit on a figure into the two colours, the openness and the masks that the renderer
 * blends. ShadeHit has SurfaceAt blend the triangle's corners and bend the normal, then adds up
 * sun, sky, rim and lamps, and sends one ray toward the sky. GroundShadow reuses Openness for the
 * floor at y = 0. The lights' directions and the normal transforms are worked out once in the
 * constructor, and the const methods just read them. The figure and the tracer are held by
 * reference and must outlive the object.
 */
#include "bake/figures/Lighting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bake/figures/Grain.h"

namespace Kelvane::Bake::Figures {
namespace {

using glm::vec2;
using glm::vec3;

// The sun stands a little in front, so that faces are lit; ground shadows still fall toward the lower right.
constexpr vec3 kToSun(-0.58f, 0.68f, 0.45f);
constexpr vec3 kToGroundSun(-0.46f, 0.88f, -0.12f);
constexpr vec3 kToRim(0.78f, 0.32f, -0.54f);
constexpr float kSunRadius = 0.07f;

constexpr vec3 kSunlight(1.42f, 1.2f, 0.88f);
constexpr vec3 kSkylight(0.30f, 0.37f, 0.53f);
constexpr vec3 kGroundLight(0.22f, 0.16f, 0.12f);
constexpr vec3 kRimLight(0.8f, 1.0f, 1.3f);
constexpr float kRimSheen = 0.08f;
constexpr float kFrontLight = 0.07f;

constexpr float kCastShadow = 0.40f;
constexpr float kContactShadow = 0.62f;
constexpr float kShadowLength = 3;  // in occlusion reaches
constexpr float kClearance = 0.02f;
constexpr float kEndless = 1e6f;

/// The n-th point of a sequence that covers the unit disc evenly.
vec2 OnDisc(unsigned n) {
  // Unsigned products wrap at 2^32, so the division keeps the fraction of n times a fixed step: in
  // x about 0.755 for n = 1, then 0.510 for n = 2. The square root below spreads the points by
  // area; without it they would crowd the centre.
  const vec2 square = vec2(n * 3242174889u, n * 2447445414u) / 4294967296.0f;
  const float angle = 2 * std::numbers::pi_v<float> * square.y;
  return std::sqrt(square.x) * vec2(std::cos(angle), std::sin(angle));
}

vec3 Sideways(vec3 axis, vec2 offset) {
  const vec3 first = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.95f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
  return first * offset.x + glm::cross(axis, first) * offset.y;
}

float Facing(vec3 normal, vec3 direction) { return std::max(glm::dot(normal, direction), 0.0f); }

/// Rolls highlights off softly and encodes the result for the screen.
vec3 Developed(vec3 light) {
  constexpr float kKnee = 0.7f;
  const vec3 excess = glm::max(light - kKnee, 0.0f);
  // Light up to 0.7 passes unchanged. An excess e above it becomes 0.3e / (e + 0.3), which stays
  // below 0.3: light of 1.0 gives 0.7 + 0.15 = 0.85 before the gamma curve.
  return glm::pow(glm::max(light - excess + excess * (1 - kKnee) / (excess + 1.0f - kKnee), 0.0f), vec3(1 / 2.2f));
}

// A plain multiplied colour looks flat, so shadows are deepened and the brightest parts are left partly white.
void PrepareForOwner(Lighting::Shade& shade, float brightness) {
  for (vec3* color : {&shade.inTheOpen, &shade.sheltered}) *color *= glm::mix(*color, vec3(1), 0.7f);
  shade.owner = 1 - std::clamp((brightness - 0.62f) * 0.1f, 0.0f, 0.7f);
}

}  // namespace

struct Lighting::Surface {
  vec3 point;   // lifted clear of its triangle
  vec3 normal;  // bent by the pattern's relief
  vec3 smoothNormal;
  vec3 color;
  vec3 emitted;
  bool owner;
};

// A vector on the left of a matrix is multiplied by its transpose, which for a rotation is the
// inverse: the lights turn back while the figure stays put.
Lighting::Lighting(const Figure& figure, const Tracer& tracer, const glm::mat3& turn, vec3 toEye, float occlusionReach)
    : _figure(figure),
      _tracer(tracer),
      _toEye(toEye),
      _toSun(glm::normalize(kToSun) * turn),
      _toGroundSun(glm::normalize(kToGroundSun) * turn),
      _toRim(glm::normalize(kToRim) * turn),
      _occlusionReach(occlusionReach) {
  for (const auto& piece : figure.pieces) _normalTransforms.push_back(transpose(inverse(glm::mat3(piece.transform))));
}

Lighting::Surface Lighting::SurfaceAt(const Tracer::Hit& hit) const {
  const Figure::Piece& piece = _figure.pieces[hit.piece];
  const Finish& finish = piece.finish;
  const glm::uvec3 corners = piece.shape->triangles[hit.triangle];
  const Shape::Vertex& a = piece.shape->vertices[corners.x];
  const Shape::Vertex& b = piece.shape->vertices[corners.y];
  const Shape::Vertex& c = piece.shape->vertices[corners.z];
  const auto blend = [&](auto Shape::Vertex::*field, vec2 weights) {
    return a.*field + (b.*field - a.*field) * weights.x + (c.*field - a.*field) * weights.y;
  };
  // Shifting each piece's pattern keeps copies of one shape from looking alike.
  const float shift = std::floor(Grain::Random({hit.piece, 0, 0}) * 64);
  const auto texelAt = [&](vec2 weights) {
    return finish.pattern(blend(&Shape::Vertex::position, weights) / finish.patternSize + shift,
                          blend(&Shape::Vertex::surface, weights) / finish.patternSize + vec2(shift, 0));
  };

  const vec3 first = b.position - a.position;
  const vec3 second = c.position - a.position;
  const vec3 along = glm::normalize(first);
  const vec3 across = second - along * glm::dot(second, along);
  const float width = std::max(glm::length(across), 1e-6f);
  const vec2 unitAlong(1 / glm::length(first), 0);
  // Converts one unit of distance square to the first side into corner weights. With sides (4, 0,
  // 0) and (1, 2, 0) it is (-0.125, 0.5), which moves the point by exactly (0, 1, 0).
  const vec2 unitAcross = (vec2(0, 1) - unitAlong * glm::dot(second, along)) / width;
  constexpr float kStep = 0.04f;
  const Texel texel = texelAt(hit.weights);
  const auto slope = [&](vec2 unit) {
    // The step is 0.04 in pattern units whatever the pattern's size, so a larger `patternSize`
    // stretches the bumps without flattening them.
    return (texelAt(hit.weights + unit * kStep * finish.patternSize).height - texel.height) / kStep * finish.relief;
  };
  const vec3 tilt = along * slope(unitAlong) + across / width * slope(unitAcross);

  const glm::mat3& toSpace = _normalTransforms[hit.piece];
  const vec3 localNormal = blend(&Shape::Vertex::normal, hit.weights) + vec3(0, 1e-6f, 0);
  vec3 flat = glm::normalize(toSpace * glm::cross(along, across / width) + vec3(0, 1e-6f, 0));
  if (glm::dot(flat, _toEye) < 0) flat = -flat;
  // A sheet seen from behind gets its normals flipped to the seen side; otherwise its back would
  // be lit as if it were the front.
  const float side = glm::dot(toSpace * localNormal, flat) < 0 ? -1 : 1;
  Surface surface{hit.position + flat * kClearance, glm::normalize(toSpace * (localNormal - tilt)) * side,
                  glm::normalize(toSpace * localNormal) * side};

  // Shadow rays start from this point, and without the lift they could strike the very triangle
  // they leave. Going along the smooth normal as well helps them clear the neighbouring facets of
  // a rounded shape.
  surface.point += surface.smoothNormal * kClearance * 3.0f;

  const float edge = blend(&Shape::Vertex::edge, hit.weights);
  surface.color = glm::mix(finish.color, finish.secondColor, texel.tone) * (1 - 0.68f * texel.gap) *
                  (1 + finish.wear * edge * (edge > 0 ? 2.0f : 1.4f));
  const float toHem = blend(&Shape::Vertex::toHem, hit.weights);
  const bool onHem = toHem < finish.hem || (toHem > finish.hem * 1.5f && toHem < finish.hem * 1.8f);
  if (onHem) surface.color = finish.hemColor;
  surface.owner = finish.owner && !onHem;
  if (finish.dust > 0) {
    // On a level top with middling noise, dust begins to show above 0.3 and covers fully from 0.5.
    // The noise shifts that by up to 0.65 either way, which makes the border patchy.
    const float exposure = surface.normal.y + (Grain::Rough(hit.position / 3.5f) - 0.5f) * 1.3f;
    surface.color =
        glm::mix(surface.color, finish.dustColor, glm::smoothstep(0.0f, 0.2f, exposure - 1.3f + finish.dust));
  }
  // What glows is hottest where it faces the eye.
  const float core = Facing(surface.normal, _toEye);
  surface.emitted = finish.glow * glm::mix(finish.color, finish.secondColor,
                                           core * core * core * core * (0.15f + texel.tone * 0.85f)) +
                    finish.veins * texel.gap * 2.0f;
  return surface;
}

// Lifting an evenly covered disc onto the hemisphere favours directions near the normal, as
// diffuse light does. The result is 0 when the ray is blocked, 0.5 when it would end below the
// ground, and otherwise 1.
float Lighting::Openness(vec3 point, vec3 normal, unsigned sequence) const {
  const vec2 offset = OnDisc(sequence);
  const vec3 direction = Sideways(normal, offset) + normal * std::sqrt(std::max(0.0f, 1 - glm::dot(offset, offset)));
  // Alternating long and short rays make near things shelter more than far ones.
  const float reach = _occlusionReach * (sequence % 2 ? 1.0f : 0.4f);
  if (_tracer.Blocked(point, direction, reach)) return 0;
  return point.y + direction.y * reach < 0 ? 0.5f : 1.0f;
}

vec3 Lighting::LampLight(vec3 point, vec3 normal) const {
  vec3 light(0);
  for (const Figure::Lamp& lamp : _figure.lamps) {
    const float distance = std::max(glm::distance(lamp.position, point), 1e-3f);
    // Squared below, it reaches zero smoothly at the lamp's reach and gives 0.25 at half of it.
    // Lamps trace no rays, so they shine through other pieces.
    const float falloff = std::max(1 - distance / lamp.reach, 0.0f);
    light += lamp.color * falloff * falloff * Facing(normal, (lamp.position - point) / distance) * 3.0f;
  }
  return light;
}

// Polished metal mirrors a bright sky over a dark horizon.
vec3 Lighting::Reflection(vec3 normal) const {
  const vec3 ray = glm::reflect(-_toEye, normal);
  const float sunward = Facing(ray, _toSun);
  return glm::mix(kGroundLight * 0.9f, kSkylight * 1.9f, glm::smoothstep(-0.35f, 0.35f, ray.y)) +
         kSunlight * sunward * sunward * 0.7f;
}

Lighting::Shade Lighting::ShadeHit(const Tracer::Hit& hit, unsigned sunSequence, unsigned skySequence) const {
  const Finish& finish = _figure.pieces[hit.piece].finish;
  const Surface surface = SurfaceAt(hit);
  const vec3 normal = surface.normal;

  const vec3 toSun = _toSun + Sideways(_toSun, OnDisc(sunSequence) * kSunRadius);
  // The unbent normal decides here, so that relief leaves the shadow's edge alone. Faces turned
  // away from the sun cost no ray.
  const bool sunlit = glm::dot(surface.smoothNormal, toSun) > 0 && !_tracer.Blocked(surface.point, toSun, kEndless);
  const float grazing = 1 - Facing(normal, _toEye);
  const vec3 sun = sunlit ? kSunlight * Facing(normal, _toSun) : vec3(0);
  const vec3 ambient = glm::mix(kGroundLight, kSkylight, normal.y * 0.5f + 0.5f) + kFrontLight * (1 - grazing);
  const vec3 rim = kRimLight * Facing(normal, _toRim) * grazing;
  const vec3 lamps = LampLight(surface.point, normal);
  const vec3 shine = sun * Highlight(finish, normal) * (finish.metal ? surface.color * 2.0f + 0.2f : vec3(0.6f));

  // `open` is 1 in the open and 0 in a hollow. Sunlight keeps 75% there, as its shadow is traced
  // separately, while the ambient light falls to 8%.
  const auto lit = [&](float open) {
    vec3 light = sun * glm::mix(0.75f, 1.0f, open) + ambient * glm::mix(0.08f, 1.0f, open) + rim * open + lamps;
    if (finish.metal) light = light * 0.4f + Reflection(normal) * glm::mix(0.2f, 0.85f, open);
    // The owner's colour is multiplied in later, and a warm light under it would muddy blues and violets.
    if (surface.owner) light = glm::mix(light, vec3((light.r + light.g + light.b) / 3), 0.65f);
    return surface.color * light / (1 + finish.glow * 2) + shine + rim * open * kRimSheen + surface.emitted;
  };
  const vec3 brightest = lit(1);
  Shade shade{Developed(brightest), Developed(lit(0)), Openness(surface.point, surface.smoothNormal, skySequence), 0,
              std::min(std::max({surface.emitted.r, surface.emitted.g, surface.emitted.b}), 1.0f)};
  // This works on the encoded colours, while the brightness it gets is linear. Shine and emitted
  // light are already in `brightest` and count again, so that highlights take less of the owner's
  // colour.
  if (surface.owner) PrepareForOwner(shade, brightest.g + shine.g * 6 + surface.emitted.g);
  return shade;
}

float Lighting::Highlight(const Finish& finish, vec3 normal) const {
  const float sharpness = 8 + 70 * finish.gloss * finish.gloss;
  return std::pow(Facing(normal, glm::normalize(_toSun + _toEye)), sharpness) * finish.gloss;
}

float Lighting::GroundShadow(vec3 point, unsigned sequence) const {
  point.y = kClearance;
  const vec3 toSun = _toGroundSun + Sideways(_toGroundSun, OnDisc(sequence) * kSunRadius * 2.0f);
  // A shadow fades with its length, which keeps sprites small.
  const float reach = _occlusionReach * kShadowLength * (1 + 0.5f * OnDisc(sequence * 7).x);
  const float cast = _tracer.Blocked(point, toSun, reach) ? kCastShadow : 0;
  // The two shadows multiply the light that is left instead of adding up, so the sum cannot pass
  // 1: both at full strength give 1 - 0.6 * 0.38 = 0.772.
  return 1 - (1 - cast) * (1 - kContactShadow * (1 - Openness(point, {0, 1, 0}, sequence)));
}

}  // namespace Kelvane::Bake::Figures
