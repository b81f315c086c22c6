/*
 * Collects world-space triangles into shared vertex and index lists, cut into batches. Callers set
 * transform, clip, texture and material first; every shape then ends up in Triangles, which
 * transforms it and extends the current batch. A new batch begins only when texture, material or
 * clip changes.
 */
#include "platform/graphics/Canvas.h"

#include "platform/core/Object.h"
#include "platform/graphics/Drawable.h"
#include "platform/graphics/Sprite.h"

namespace Kelvane {

void Canvas::Reset() {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _state = {};
  _alpha = 1.0f;
  SetTransform(Mat4(1.0f));
}

void Canvas::SetTransform(const Mat4& localToWorld) {
  _xAxis = localToWorld[0];
  _yAxis = localToWorld[1];
  _origin = localToWorld[3];
}

void Canvas::SetClip(const std::optional<Rect>& clip) { _state.clip = clip; }

void Canvas::Use(const Texture* texture, const Material& material) {
  // Reading a white texture would double the cost of every cover and shade.
  static const Material kSolid("Solid");
  const bool isSolid = (!texture || texture == &Texture::White()) && &material == &Material::Plain();
  _state.texture = texture;
  _state.material = isSolid ? &kSolid : &material;
}

void Canvas::Quad(const Rect& rect, const Rect& uv, Color32 color) {
  const Vec2 min = rect.Min();
  const Vec2 max = rect.Max();
  const Vec2 uvMin = uv.Min();
  const Vec2 uvMax = uv.Max();
  // Corners go upper left, upper right, lower left, lower right, the order that the sprite
  // overload relies on when it reads vertices 2 and 1.
  Quad({{{{min.x, max.y}, {uvMin.x, uvMax.y}, color},
         {max, uvMax, color},
         {min, uvMin, color},
         {{max.x, min.y}, {uvMax.x, uvMin.y}, color}}});
}

void Canvas::Quad(const std::array<Vertex, 4>& corners) { Triangles(corners, Sprite::kTriangles); }

void Canvas::Quad(const Sprite& sprite, Color32 color, Vec2 pivotAt, Vec2 scale) {
  Quad(Rect::FromCorners(pivotAt + sprite.vertices[2] * scale, pivotAt + sprite.vertices[1] * scale), sprite.UvRect(),
       color);
}

void Canvas::Triangles(std::span<const Vertex> vertices, std::span<const int> indices) {
  // Returning before CurrentBatch keeps invisible shapes from opening a batch.
  if (indices.empty() || _alpha <= 0.0f) return;
  // Must precede the appending of indices, because a new batch records the present index count as
  // its start.
  CurrentBatch().indexCount += indices.size();

  // Indices count from the shape's own first vertex: with 8 vertices stored, index 2 becomes 10.
  const auto first = static_cast<std::uint32_t>(_vertices.size());
  for (const int index : indices) _indices.push_back(first + static_cast<std::uint32_t>(index));
  for (Vertex vertex : vertices) {
    vertex.position = _origin + _xAxis * vertex.position.x + _yAxis * vertex.position.y;
    if (_alpha < 1.0f) vertex.color.a = ToInt<std::uint8_t>(vertex.color.a * _alpha + 0.5f);
    _vertices.push_back(vertex);
  }
}

void Canvas::Draw(Drawable& drawable) {
  const float alpha = _alpha;
  const auto clip = _state.clip;
  SetTransform(drawable.Owner().LocalToWorld());
  drawable.Draw(*this);
  // Alpha and clip are put back so that one drawable's changes don't reach the next. The transform
  // is not, as each call sets its own.
  _alpha = alpha;
  _state.clip = clip;
}

Canvas::Batch& Canvas::CurrentBatch() {
  if (!_batches.empty()) {
    Batch& last = _batches.back();
    // Only the last batch is compared, since joining an earlier one would change the drawing
    // order.
    if (last.texture.get() == _state.texture && last.material == _state.material && last.clip == _state.clip) {
      return last;
    }
  }
  // The batch shares ownership, so the texture lives at least until the batch is cleared.
  auto texture = _state.texture ? _state.texture->shared_from_this() : nullptr;
  return _batches.emplace_back(Batch{std::move(texture), _state.material, _state.clip, _indices.size()});
}

}  // namespace Kelvane
