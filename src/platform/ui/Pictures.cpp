/*
 * Draws sprites and textures into a widget's rectangle. A SpriteWidget prefers a texture set
 * directly, then a fitted sprite, then nine slices; it looks its sprite up by name in the skin and
 * keeps only a plain pointer, which is why RefreshSprite must follow a change of the atlases. A
 * TextureWidget builds its quad from four corners, so that the top and bottom can differ in
 * colour.
 */
#include "platform/ui/Pictures.h"

#include "platform/core/Log.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Skin.h"

namespace Kelvane::ui {
namespace {

// The canvas carries the alpha already.
Color32 Opaque(Color color) { return Color32::From(color.WithAlpha(1)); }

Rect Fitted(Vec2 size, const Rect& rect) {
  // The tighter side decides: 200 by 100 in a square of 100 gives min(0.5, 1) = 0.5 and so 100 by
  // 50. Neither side of the size may be 0.
  const Vec2 half = size * std::min(rect.width / size.x, rect.height / size.y) / 2.0f;
  return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

void DrawSliced(Canvas& canvas, const Sprite& sprite, const Rect& rect, float borderScale, Color32 color) {
  const Vec2 low{sprite.border.left, sprite.border.bottom};
  const Vec2 high{sprite.border.right, sprite.border.top};
  // Each axis shrinks on its own: borders of 10 and 10 in a width of 10 get the scale 0.5, which
  // leaves 5 each and an empty middle. The small minimum avoids dividing by 0 for a sprite without
  // borders.
  const Vec2 scale = glm::min(Vec2(borderScale), rect.Size() / glm::max(low + high, Vec2(1e-3f)));
  const Rect uv = sprite.UvRect();
  const Vec2 uvPerUnit = uv.Size() / sprite.Size();
  const Vec2 at[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
  const Vec2 uvAt[] = {uv.Min(), uv.Min() + low * uvPerUnit, uv.Max() - high * uvPerUnit, uv.Max()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto slice = [&](const Vec2* edges) {
        return Rect::FromCorners({edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y});
      };
      // Without borders the outer slices are empty, and the middle one stretches over the whole
      // rectangle.
      if (!slice(at).IsEmpty()) canvas.Quad(slice(at), slice(uvAt), color);
    }
  }
}

}  // namespace

void DrawFitted(Canvas& canvas, const Sprite& sprite, const Rect& rect, Color color) {
  canvas.Use(sprite.texture.get());
  canvas.Quad(Fitted(sprite.Size(), rect), sprite.UvRect(), Color32::From(color));
}

void SpriteWidget::SetSpriteName(std::string name) {
  // Before the comparison, so that setting the same name again also ends the display of a texture.
  _texture.reset();
  if (name == _name) return;
  _name = std::move(name);
  RefreshSprite();
}

void SpriteWidget::RefreshSprite() {
  const Skin& skin = Skin::Instance();
  _sprite = skin.FindSprite(_name);
  // Before the skin has atlases no name can be found, so a failed lookup isn't worth a warning
  // yet.
  if (!_sprite && !_name.empty() && !skin.atlases.empty()) Log::Warning("No sprite is named '{}'", _name);
}

void SpriteWidget::Draw(Canvas& canvas) {
  const Rect whole = LocalRect();
  const Rect rect =
      Rect::FromCorners(whole.Min() + region.Min() * whole.Size(), whole.Min() + region.Max() * whole.Size());
  // The region can be empty, as for a progress bar at 0.
  if (rect.IsEmpty()) return;
  if (_texture) {
    canvas.Use(_texture.get());
    canvas.Quad(keepsAspect ? Fitted(_texture->Size(), rect) : rect, {0, 0, 1, 1}, Opaque(color));
  } else if (_sprite && keepsAspect) {
    DrawFitted(canvas, *_sprite, rect, Opaque(color));
  } else if (_sprite) {
    canvas.Use(_sprite->texture.get());
    DrawSliced(canvas, *_sprite, rect, borderScale, Opaque(color));
  }
}

void TextureWidget::Draw(Canvas& canvas) {
  const Rect rect = LocalRect();
  const bool tiles = tileSize.x > 0 && tileSize.y > 0;
  // Measured from the object's origin, so the pattern stays in place when the widget grows. A
  // rectangle from -50 to 50 with tiles of 50 spans -1 to 1, which is two repeats.
  const Rect shown = tiles ? Rect::FromCorners(uv.Min() + rect.Min() / tileSize, uv.Min() + rect.Max() / tileSize) : uv;
  // Coordinates outside 0 to 1 need this. It is set on the texture itself, so it holds for its
  // other users too.
  if (tiles && texture) texture->wrap = Texture::Wrap::Repeat;

  const auto corner = [&](Vec2 at, Color tint) {
    return Vertex{rect.Min() + at * rect.Size(), shown.Min() + at * shown.Size(),
                  Color32::From(color.WithAlpha(1) * tint)};
  };
  canvas.Use(texture.get(), material ? *material : Material::Plain());
  canvas.Quad({corner(kTopLeft, topTint), corner(kTopRight, topTint), corner(kBottomLeft, bottomTint),
               corner(kBottomRight, bottomTint)});
}

}  // namespace Kelvane::ui
