/*
 * Gives flat drawings the look of lit, solid pieces. Sculpt renders the layers from the bottom up
 * onto an enlarged canvas and shrinks the result. For a layer with a material, Piece turns the
 * distance from the outline into heights, adds grain, takes normals from the slopes and shades the
 * paint with them. A raised piece also gets a shadow and a contour underneath.
 */
#include "bake/interface/Relief.h"

#include <algorithm>
#include <cmath>

#include "bake/core/Noise.h"
#include "bake/core/Svg.h"
#include "bake/interface/DistanceField.h"

namespace Kelvane::Bake {
namespace {

using glm::vec2;
using glm::vec3;

// Lengths are in units; y runs down and z towards the viewer.
constexpr float kContourWidth = 0.85f;
constexpr vec2 kShadowOffset(0.5f, 1.3f);
constexpr float kShadowSoftness = 1.0f;
constexpr float kShadowOpacity = 0.5f;
// Must hold the contour, the shadow's offset and its blur: 0.85 and 1.3 leave 2.85 units for the
// blur.
constexpr float kMargin = 5;
constexpr vec3 kInk = Rgb(0x1c0f08);
constexpr vec3 kSunlight = Rgb(0xfffae6);
// Of unit length, from the upper left. kHalfway is the normalized sum of this and the view
// direction (0, 0, 1), so the two must change together.
constexpr vec3 kToLight(-0.42f, -0.66f, 0.623f);
constexpr vec3 kHalfway(-0.233f, -0.366f, 0.901f);
constexpr vec3 kToBounce(0.5f, 0.8f, 0.33f);
/// Small sprites are sculpted larger and then shrunk, which smooths their slopes.
constexpr float kSupersampling = 1.5f;

/// How a grain lightens or darkens a spot, and how far it lifts it.
struct GrainSample {
  float tone = 0;
  float height = 0;
};

// `p` and `depth` are in units, so a grain looks the same at any pixel density.
GrainSample SampleGrain(Grain grain, vec2 p, float depth, uint32_t seed) {
  switch (grain) {
    case Grain::None:
      break;
    case Grain::Wood: {
      // Slow noise bends the lines across the grain, so that the fibres wander instead of running
      // straight.
      const float flow = p.y + 7 * FractalNoise(p * vec2(0.011f, 0.03f), 2, seed);
      // The small factor on x against the one on `flow` stretches the fibres to about 28 times
      // their width.
      const float fibres = FractalNoise({p.x * 0.018f, flow * 0.5f}, 3, seed + 7);
      return {0.3f * fibres + 0.14f * Noise({p.x * 0.006f, flow * 0.09f}, seed + 3), 0.22f * fibres};
    }
    case Grain::Paper: {
      const float stains = FractalNoise(p * 0.022f, 5, seed);
      // The scorch is strongest at the edge and fades inwards. Where `stains` is 0, it darkens by
      // 0.42 at the outline and by about 0.15 at a depth of 7.
      const float scorch = std::exp(-depth / (7 + 7 * stains));
      return {0.085f * stains + 0.02f * Noise(p * 0.9f, seed) - 0.42f * scorch, 0};
    }
    case Grain::Hammered:
      return {0.09f * FractalNoise(p * 0.07f, 4, seed), 0.09f * Noise(p * 0.27f, seed)};
    case Grain::Cloth:
      return {0.09f * FractalNoise(p * 0.06f, 3, seed) + 0.04f * Noise(p * vec2(0.4f, 1.6f), seed), 0};
    case Grain::Stone: {
      // The same noise drives tone and height, so the low spots are also the dark ones.
      const float pits = FractalNoise(p * 0.16f, 4, seed);
      return {0.14f * pits, 0.5f * pits};
    }
  }
  return {};
}

float EdgeHeight(Profile profile, float depth, float bevel) {
  // Past the bevel the face is flat. With a round bevel of 3, a depth of 1.5 gives t = 0.5,
  // rounded = 0.75 and a height of 1.62.
  const float t = std::min(depth / bevel, 1.0f);
  // Outside the outline the slope goes on, so that smoothing does not flatten the edge.
  const float rounded = t < 0 ? 2 * t : t * (2 - t);
  switch (profile) {
    case Profile::Round:
      return 0.72f * bevel * rounded;
    case Profile::Chisel:
      return 0.7f * bevel * t;
    case Profile::Sunken:
      return -0.5f * bevel * rounded;
  }
  return 0;
}

/// As a painter mixes: shadows grow richer instead of grey, and lights run towards sunlight. Tone is -1 to 1.
vec3 Toned(vec3 color, float tone) {
  // The floor keeps the division below defined for black.
  const float peak = std::max({color.r, color.g, color.b, 0.01f});
  const vec3 hue = color / peak;
  if (tone < 0) {
    const float shade = std::min(-tone, 1.0f);
    // The strongest channel has a hue of 1, which the power leaves alone, while weaker ones sink
    // further. At tone -0.5 the strongest keeps 0.64 of its value and one half as strong keeps
    // only about 0.30.
    return color * glm::pow(glm::max(hue, 0.01f), vec3(2.2f * shade)) * (1 - 0.72f * shade);
  }
  // The limit keeps dark materials from flaring up: a peak of 0.25 allows a brightness of 0.575.
  const vec3 light = glm::mix(hue, kSunlight, 0.55f) * std::min(1.0f, peak * 1.7f + 0.15f);
  return glm::mix(color, light, std::min(tone, 1.0f));
}

vec3 Shade(const Material& material, vec3 color, vec3 normal, float tone) {
  // Subtracting z makes this 0 for a face turned straight to the viewer, so a flat face keeps its
  // paint colour. It also lies below both smoothstep ranges and gets neither bounce nor glint.
  const float facing = glm::dot(normal, kToLight) - kToLight.z;
  const float bounce = glm::smoothstep(0.72f, 1.0f, glm::dot(normal, kToBounce));
  const float lit = facing * (facing > 0 ? 1.5f : 0.85f) * material.contrast + 0.6f * material.gloss * bounce;
  const float glint = material.gloss * glm::smoothstep(0.955f, 0.998f, glm::dot(normal, kHalfway));
  return glm::mix(Toned(color, lit + tone), kSunlight, 0.6f * glint);
}

/// One shape of one material, with a transparent margin for its contour and shadow.
class Piece {
 public:
  Piece(Image paint, const Material& material, float scale, uint32_t seed)
      : _paint(std::move(paint)),
        _material(material),
        _scale(scale),
        _seed(seed),
        _distances(SignedDistances(_paint)) {}

  // Drawn from the bottom up. The contour is wider than the paint, so its rim stays visible around
  // the surface.
  Image Render() const {
    Image result(_paint.Width(), _paint.Height());
    if (_material.isRaised) {
      const Image contour = Contour();
      const glm::ivec2 offset = glm::round(kShadowOffset * _scale);
      result.Draw(contour.Blurred(kShadowSoftness * _scale), offset.x, offset.y, Blend::Over, kShadowOpacity);
      result.Draw(contour);
    }
    result.Draw(Surface());
    return result;
  }

 private:
  float Depth(int x, int y) const { return _distances[static_cast<size_t>(y) * _paint.Width() + x] / _scale; }

  /// A position in units, turned so that the grain runs along an upright post instead of across it.
  vec2 AlongGrain(int x, int y) const {
    // The test includes the margin: 20 by 50 pixels counts as upright, 20 by 40 does not.
    return (_paint.Height() > 2 * _paint.Width() ? vec2(y, x) : vec2(x, y)) / _scale;
  }

  Image Contour() const {
    return Image::Generate(_paint.Width(), _paint.Height(), [&](int x, int y) {
      // Multiplying by the scale turns units into pixels, so the contour fades in over a single
      // pixel at its outer edge.
      return Premultiplied(kInk, 0.88f * std::clamp((Depth(x, y) + kContourWidth) * _scale, 0.0f, 1.0f));
    });
  }

  /// The heights in units, in every channel.
  Image Heights() const {
    // No bevel is wider than the deepest point of the piece: a dome of 1000 on a piece 12 units
    // deep becomes 12 and peaks in the middle.
    const float bevel = std::clamp(std::ranges::max(_distances) / _scale, 0.1f, _material.bevel);
    // A chiselled piece gets only the basic blur, which keeps its ridges crisp.
    const float smoothing = _material.profile == Profile::Chisel ? 0 : 0.12f * bevel * _scale;
    const auto height = [&](int x, int y) { return Pixel(EdgeHeight(_material.profile, Depth(x, y), bevel)); };
    return Image::Generate(_paint.Width(), _paint.Height(), height).Blurred(1.1f + smoothing);
  }

  Image Surface() const {
    const Image heights = Heights();
    const Image grain = Image::Generate(_paint.Width(), _paint.Height(), [&](int x, int y) {
      // Most of the margin needs no grain, but pixels just outside the outline do, because the
      // slopes at the edge read their neighbours.
      if (Depth(x, y) < -1) return Pixel(0);
      const GrainSample sample = SampleGrain(_material.grain, AlongGrain(x, y), std::max(Depth(x, y), 0.0f), _seed);
      return Pixel(sample.tone, sample.height, 0, 0);
    });
    // The grain is added after the heights are blurred, so its fine relief survives.
    const auto height = [&](int x, int y) { return heights.Clamped(x, y).r + grain.Clamped(x, y).g; };
    return Image::Generate(_paint.Width(), _paint.Height(), [&](int x, int y) {
      const Pixel paint = _paint.At(x, y);
      if (paint.a <= 0) return paint;
      const vec2 fall(height(x - 1, y) - height(x + 1, y), height(x, y - 1) - height(x, y + 1));
      // The difference spans two pixels and the heights are in units, hence the factor. At scale
      // 4.5, a slope of 45 degrees differs by 2 / 4.5 and comes out as 1.
      const vec3 normal = glm::normalize(vec3(fall * _scale / 2.0f, 1));
      const float tone = grain.At(x, y).r + Falloff(y) + RimShadow(x, y);
      // Toning works on the colour without its alpha, which is multiplied back in afterwards.
      return Premultiplied(Shade(_material, StraightColor(paint), normal, tone), paint.a);
    });
  }

  /// Light fades from the top of a piece to its bottom, which keeps a flat face from looking dead.
  float Falloff(int y) const {
    // 0 at the top of the shape and 1 at its bottom, without the margin; the tone runs from 0.17
    // to -0.16 times the contrast.
    const float down =
        (static_cast<float>(y) - kMargin * _scale) / (static_cast<float>(_paint.Height()) - 2 * kMargin * _scale);
    return _material.profile == Profile::Sunken ? 0 : _material.contrast * (0.17f - 0.33f * down);
  }

  /// The shadow that the rim of a hollow casts into it.
  float RimShadow(int x, int y) const {
    if (_material.profile != Profile::Sunken) return 0;
    // Looks as far up as a shadow falls, 5 pixels at scale 4.5. If that spot lies outside the
    // hollow the shade is full, and it fades as the spot gets deeper.
    const int above = std::max(y - static_cast<int>(kShadowOffset.y * _scale), 0);
    return -0.6f * _material.contrast * std::exp(-std::max(Depth(x, above), 0.0f) / _material.bevel);
  }

  Image _paint;
  const Material& _material;
  float _scale;
  uint32_t _seed;
  // Must stay below `_paint`, since members are initialized in this order and the distances are
  // computed from it.
  std::vector<float> _distances;
};

void DrawLayer(const DrawingLayer& layer, float scale, uint32_t seed, Image& canvas) {
  const Image paint = RenderSvg(layer.svg, scale);
  if (!layer.material) return canvas.Draw(paint);

  const PixelRect visible = paint.VisibleBounds();
  // A layer without visible pixels has no shape to sculpt.
  if (visible.width == 0) return;
  const int margin = static_cast<int>(kMargin * scale);
  // The padding also guarantees empty pixels to measure distances from when a shape fills its
  // bounds. The same margin is taken off again below, so the piece lands where it was drawn.
  const Piece piece(paint.Cropped(visible).Padded(margin), *layer.material, scale, seed);
  canvas.Draw(piece.Render(), visible.x - margin, visible.y - margin);
}

}  // namespace

AtlasSprite Sculpt(const Drawing& drawing) {
  // At 3 pixels a unit the scale is 4.5: a sprite 40 units wide is sculpted at 180 pixels and
  // shrunk to 120.
  const float scale = drawing.pixelsPerUnit * kSupersampling;
  const glm::ivec2 canvasSize = glm::round(drawing.size * scale);
  Image canvas(canvasSize.x, canvasSize.y);
  uint32_t seed = 0;
  // The seed depends only on a layer's place, so the grain is the same in each bake, but a new
  // layer changes the grain of those above it.
  for (const DrawingLayer& layer : drawing.layers) DrawLayer(layer, scale, Hash(++seed), canvas);

  const glm::ivec2 size = glm::round(drawing.size * drawing.pixelsPerUnit);
  // The pair is doubled below into x, y, x, y, so opposite sides share one margin.
  const glm::ivec2 border = glm::round(drawing.border * drawing.pixelsPerUnit);
  return {.name = drawing.name,
          .image = canvas.Resized(size.x, size.y),
          .pixelsPerUnit = drawing.pixelsPerUnit,
          .border = glm::ivec4(border, border)};
}

}  // namespace Kelvane::Bake
