// Where drawables put their geometry. Neighbouring geometry of one texture, material and clip becomes one draw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/Material.h"

namespace Kelvane {

class Drawable;
struct Sprite;

struct Vertex {
  Vec2 position{};
  Vec2 uv{};
  Color32 color;
  Vec2 uv2{};
  Vec2 uv3{};
};

/// Only records: it needs no graphics device.
class Canvas {
 public:
  struct Batch {
    std::shared_ptr<const Texture> texture;
    const Material* material = nullptr;
    std::optional<Rect> clip;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
  };

  /// Display pixels for one world unit, for what must be rendered sharp.
  float pixelsPerUnit = 1.0f;

  /// Forgets the geometry and resets every setting.
  void Reset();

  /// From the local units of what follows to the world.
  void SetTransform(const Mat4& localToWorld);
  /// Multiplies the alpha of what follows.
  void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
  [[nodiscard]] float Alpha() const { return _alpha; }
  /// What follows shows only inside this rectangle of the world.
  void SetClip(const std::optional<Rect>& clip);
  [[nodiscard]] const std::optional<Rect>& Clip() const { return _state.clip; }

  /// The texture stands in for the material's main texture unless it is null. The material must outlive the frame.
  void Use(const Texture* texture, const Material& material = Material::Plain());

  void Quad(const Rect& rect, const Rect& uv, Color32 color);
  /// Top left, top right, bottom left, bottom right.
  void Quad(const std::array<Vertex, 4>& corners);
  /// The sprite's own quad, scaled about its pivot and moved there. Its texture must be in use.
  void Quad(const Sprite& sprite, Color32 color, Vec2 pivotAt = Vec2(0.0f), Vec2 scale = Vec2(1.0f));
  void Triangles(std::span<const Vertex> vertices, std::span<const int> indices);

  /// Lets a drawable draw at its object's transform, under the present alpha and clip.
  void Draw(Drawable& drawable);

  [[nodiscard]] const std::vector<Vertex>& Vertices() const { return _vertices; }
  [[nodiscard]] const std::vector<std::uint32_t>& Indices() const { return _indices; }
  [[nodiscard]] const std::vector<Batch>& Batches() const { return _batches; }

 private:
  struct State {
    const Texture* texture = nullptr;
    const Material* material = &Material::Plain();
    std::optional<Rect> clip;
  };

  Batch& CurrentBatch();

  State _state;
  Vec2 _xAxis{1.0f, 0.0f};
  Vec2 _yAxis{0.0f, 1.0f};
  Vec2 _origin{0.0f};
  float _alpha = 1.0f;
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<Batch> _batches;
};

}  // namespace Kelvane
