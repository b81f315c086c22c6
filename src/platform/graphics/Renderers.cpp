/*
 * Turns sprites, animated figures, lines and lights into quads for the canvas, each after choosing
 * its texture and material with Use. Figures are the involved case: Draw picks two neighbouring
 * frames by the clock, and DrawFade blends them cell by cell while Breathing bends the corners.
 * Lines are measured once before they are drawn, since width, colour and texture all depend on the
 * share of the length travelled.
 */
#include "platform/graphics/Renderers.h"

#include <algorithm>
#include <numbers>

#include "platform/core/Clock.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Canvas.h"

namespace Kelvane {
namespace {

/// Where a point around the sprite's pivot lies on its texture.
Vec2 UvAt(const Sprite& sprite, Vec2 point) {
  // Linear from the lower left corner, so a point outside the sprite lands outside its part of the
  // atlas.
  return sprite.uv[2] + (point - sprite.vertices[2]) / sprite.Size() * sprite.UvRect().Size();
}

// Frames that differ much blur while they fade, so the whole body's motion is made here, by stretching the quad.
Vec2 Breathing(Vec2 point, double loops) {
  constexpr float kRise = 0.007f;
  constexpr float kSway = 0.004f;
  const auto wave = [](double turns) { return static_cast<float>(std::sin(2 * std::numbers::pi * turns)); };
  // The offset grows with the height above the pivot, so points level with it stay put; 100 units
  // up, a point rises by at most 0.7. The sway takes two loops of the frames for each of its own.
  return point + point.y * Vec2(kSway * wave(loops / 2), kRise * wave(loops));
}

/// The four edges of two sprites along an axis, in ascending order.
std::array<float, 4> EdgesOf(const Sprite& a, const Sprite& b, int axis) {
  std::array edges = {a.vertices[2][axis], a.vertices[1][axis], b.vertices[2][axis], b.vertices[1][axis]};
  std::ranges::sort(edges);
  return edges;
}

// Frames are trimmed to different sizes. Where a cell lies outside one of them, that frame has no weight, or it would
// show its neighbour in the atlas.
void DrawFade(Canvas& canvas, const FigureRenderer::Figure& figure, const Sprite& from, const Sprite& to,
              double frame) {
  // With four frames, 5.25 means a quarter of the way from frame 1 to frame 2, and 1.3125 loops.
  const auto share = static_cast<float>(frame - std::floor(frame));
  const double loops = frame / static_cast<double>(figure.frames.size());
  const auto xs = EdgesOf(from, to, 0);
  const auto ys = EdgesOf(from, to, 1);
  // Four edges each way bound three by three cells; cell 5 is column 2 of row 1. Where edges
  // coincide, a cell has no area.
  for (std::size_t cell = 0; cell < 9; ++cell) {
    const Vec2 min(xs[cell % 3], ys[cell / 3]);
    const Vec2 max(xs[cell % 3 + 1], ys[cell / 3 + 1]);
    // Each edge of both sprites is a cell border, so the middle speaks for its whole cell.
    const Vec2 middle = (min + max) / 2.0f;
    const Vec2 weights(from.Bounds().Contains(middle) ? 1.0f - share : 0.0f,
                       to.Bounds().Contains(middle) ? share : 0.0f);
    // The position depends on the point alone, so neighbouring cells meet without gaps however the
    // figure bends.
    const auto corner = [&](Vec2 point) {
      return Vertex{
          figure.position + Breathing(point, loops) * figure.scale, UvAt(from, point), {}, UvAt(to, point), weights};
    };
    canvas.Quad({corner({min.x, max.y}), corner(max), corner(min), corner({max.x, min.y})});
  }
}

}  // namespace

void SpriteRenderer::Draw(Canvas& canvas) {
  if (!sprite) return;
  canvas.Use(sprite->texture.get(), Material::Plain(blend));
  canvas.Quad(*sprite, Color32::From(color));
}

FigureSheet FigureSheet::Load(std::string_view atlasPath, float scale) {
  FigureSheet sheet{Resources::Load<Atlas>(atlasPath), Resources::Load<Texture>(atlasPath),
                    Resources::Load<Texture>(std::string(atlasPath) + "_Extra")};
  // Without sprites there is no sheet width to take, and front() on an empty list is undefined.
  if (!sheet.atlas || sheet.atlas->Sprites().empty()) return sheet;
  for (const auto& texture : {sheet.picture, sheet.extra}) {
    if (texture) texture->widthInUnits = sheet.atlas->Sprites().front().SheetWidth() * scale;
  }
  return sheet;
}

FigureRenderer::FigureRenderer() {
  material.SetColor("_Color", {});
  material.SetColor("_HueColor", {});
}

void FigureRenderer::Load(std::string_view atlasPath) {
  // The sheet's picture isn't passed on, as Draw takes the texture from the frame's own sprite.
  const auto sheet = FigureSheet::Load(atlasPath);
  atlas = sheet.atlas;
  material.SetTexture("_ExtraTex", sheet.extra);
}

void FigureRenderer::Draw(Canvas& canvas) {
  for (const Figure& figure : figures) {
    if (figure.frames.empty()) continue;
    const double frame = Clock::PreciseTime() * framesPerSecond + figure.phase;
    const auto index = ToInt<std::size_t>(frame);
    const Sprite& from = *figure.frames[index % figure.frames.size()];
    // Wraps round, so the last frame fades into the first. A lone frame fades into itself, with
    // weights that add up to 1.
    const Sprite& to = *figure.frames[(index + 1) % figure.frames.size()];
    // Only this one texture is bound for both frames, so `to` must lie on the same one.
    canvas.Use(from.texture.get(), material);
    DrawFade(canvas, figure, from, to, frame);
  }
}

void LineRenderer::Draw(Canvas& canvas) {
  float length = 0.0f;
  for (std::size_t index = 1; index < positions.size(); ++index) {
    length += glm::distance(positions[index - 1], positions[index]);
  }
  // Covers fewer than two points and points that all coincide; the shares below divide by the
  // length.
  if (length <= 0.0f) return;

  const auto edge = [&](std::size_t index, float travelled, float side) {
    // Runs from the previous point to the next, or along the only segment at either end. Both
    // quads at a bend get the same edge and so join without a gap.
    const Vec2 heading =
        Normalized(positions[std::min(index + 1, positions.size() - 1)] - positions[index - (index > 0)]);
    const float share = travelled / length;
    const float width = Lerp(startWidth, endWidth, share) * widthMultiplier;
    return Vertex{positions[index] + Vec2(-heading.y, heading.x) * width * (side - 0.5f),
                  Vec2(share, side) * material.mainTextureScale + material.mainTextureOffset,
                  Color32::From(Lerp(startColor, endColor, share)),
                  {travelled, length - travelled}};
  };
  canvas.Use(nullptr, material);
  float travelled = 0.0f;
  for (std::size_t index = 1; index < positions.size(); ++index) {
    const float next = travelled + glm::distance(positions[index - 1], positions[index]);
    canvas.Quad({edge(index - 1, travelled, 1.0f), edge(index, next, 1.0f), edge(index - 1, travelled, 0.0f),
                 edge(index, next, 0.0f)});
    travelled = next;
  }
}

void Light::Draw(Canvas& canvas) {
  constexpr float kBrightestIntensity = 4.0f;
  static const Material kGlow("Light", Blend::Additive);
  canvas.Use(nullptr, kGlow);
  // Texture coordinates from -1 to 1 put zero at the light's centre. The intensity travels in the
  // alpha as a share of the brightest: 2 becomes 0.5 for an opaque colour.
  canvas.Quad({-range, -range, 2 * range, 2 * range}, {-1.0f, -1.0f, 2.0f, 2.0f},
              Color32::From(color.WithAlpha(color.a * intensity / kBrightestIntensity)));
}

}  // namespace Kelvane
