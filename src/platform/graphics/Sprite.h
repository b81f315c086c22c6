// Named pictures cut from a shared texture.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/Texture.h"

namespace Kelvane {

/// One quad of a texture. Its atlas owns it: hold the atlas for as long as you point at the sprite.
struct Sprite {
  /// The margins that nine-slice drawing leaves unstretched, in units.
  struct Border {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
  };

  static constexpr std::array<int, 6> kTriangles = {0, 1, 2, 2, 1, 3};

  std::string name;
  /// Top left, top right, bottom left, bottom right: in units around the pivot, y up.
  std::array<Vec2, 4> vertices{};
  std::array<Vec2, 4> uv{};
  Border border;
  float pixelsPerUnit = 1.0f;
  std::shared_ptr<Texture> texture;

  /// In units around the pivot.
  [[nodiscard]] Rect Bounds() const { return Rect::FromCorners(vertices[2], vertices[1]); }
  [[nodiscard]] Vec2 Size() const { return vertices[1] - vertices[2]; }
  /// How wide its whole texture is at its scale.
  [[nodiscard]] float SheetWidth() const { return Size().x / UvRect().width; }
  [[nodiscard]] Rect UvRect() const { return Rect::FromCorners(uv[2], uv[1]); }
};

/// The sprites of the texture at the same resource path. Loading one reads no pixels.
class Atlas {
 public:
  static constexpr const char* kExtensions[] = {".atlas"};

  /// For Resources::Load.
  static std::shared_ptr<Atlas> FromFile(const std::filesystem::path& file, std::string_view path);

  Atlas(std::shared_ptr<Texture> texture, std::vector<Sprite> sprites);

  /// Null when there is no sprite of that name.
  [[nodiscard]] const Sprite* Find(std::string_view spriteName) const;
  /// The sprites whose names begin with the prefix, in the order of their names.
  [[nodiscard]] std::vector<const Sprite*> FindAll(std::string_view prefix) const;
  [[nodiscard]] const std::vector<Sprite>& Sprites() const { return _sprites; }
  /// Null when the picture is missing.
  [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return _texture; }

 private:
  std::shared_ptr<Texture> _texture;
  std::vector<Sprite> _sprites;
  std::map<std::string, std::size_t, std::less<>> _indexByName;
};

}  // namespace Kelvane
