// Widgets that show a picture.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace Kelvane {
class Material;
class Texture;
struct Sprite;
}  // namespace Kelvane

namespace Kelvane::ui {

/// A sprite of the skin's atlases. One with a border is drawn in nine slices; any other is stretched or fitted.
class SpriteWidget final : public Widget {
 public:
  /// For icons: as large as fits without distortion.
  bool keepsAspect = false;
  /// Scales the border of a nine-slice sprite. A border that still doesn't fit shrinks until it does.
  float borderScale = 1;
  /// The part of the rectangle to draw into, as fractions from its bottom left.
  Rect region{0, 0, 1, 1};

  const std::string& SpriteName() const { return _name; }
  /// An empty name draws nothing, and so does an unknown one, which is logged.
  void SetSpriteName(std::string name);
  /// Looks the name up again, after the skin's atlases have changed.
  void RefreshSprite();
  /// Shows all of a texture in place of the sprite, until the next SetSpriteName.
  void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

  void Draw(Canvas& canvas) override;

 private:
  std::string _name;
  const Sprite* _sprite = nullptr;
  std::shared_ptr<Texture> _texture;
};

/// A whole texture, a material, or with neither a plain or graded colour.
class TextureWidget final : public Widget {
 public:
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  Rect uv{0, 0, 1, 1};
  /// When not zero, the texture repeats every so many units and `uv` only shifts it.
  Vec2 tileSize{};
  /// Multiply the colour at the top and the bottom edge.
  Color topTint;
  Color bottomTint;

  void Draw(Canvas& canvas) override;
};

/// Draws a sprite as large as fits into a rectangle without distortion.
void DrawFitted(Canvas& canvas, const Sprite& sprite, const Rect& rect, Color color);

}  // namespace Kelvane::ui
