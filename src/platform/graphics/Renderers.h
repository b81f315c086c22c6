// The small drawables: a sprite, a looping sequence of sprites, a line and a light.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Drawable.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Sprite.h"

namespace Kelvane {

/// One sprite with its pivot at the object.
class SpriteRenderer : public Drawable {
 public:
  /// Keeps the sprite alive.
  std::shared_ptr<Atlas> atlas;
  const Sprite* sprite = nullptr;
  Color color;
  Blend blend = Blend::Alpha;

  void Draw(Canvas& canvas) override;
};

/// An atlas of figures, with the texture beside it whose path ends in "_Extra". Any of them may be null.
struct FigureSheet {
  std::shared_ptr<Atlas> atlas;
  std::shared_ptr<Texture> picture;
  std::shared_ptr<Texture> extra;

  /// For figures that are drawn at that multiple of their sprites' size.
  static FigureSheet Load(std::string_view atlasPath, float scale = 1.0f);
};

/// Figures that each loop through frames of one atlas, drawn in order with one material. It starts with the shader
/// "Figure", which fades each frame into the next, colours by "_HueColor" where the red of "_ExtraTex" says so, and
/// multiplies all by "_Color".
class FigureRenderer : public Drawable {
 public:
  struct Figure {
    std::vector<const Sprite*> frames;
    Vec2 position{};
    float scale = 1.0f;
    /// In frames, so that a crowd doesn't move as one.
    float phase = 0.0f;
  };

  /// Keeps the frames alive.
  std::shared_ptr<Atlas> atlas;
  std::vector<Figure> figures;
  float framesPerSecond = 3.5f;
  /// This renderer's own instance.
  Material material{"Figure", Blend::Premultiplied};

  FigureRenderer();
  /// Takes the figure sheet at that resource path.
  void Load(std::string_view atlasPath);

  void Draw(Canvas& canvas) override;
};

/// A band through points. The texture's u runs along it from 0 to 1, scaled and shifted as the material says; the
/// second coordinates hold the distance from the start and the distance left to the end.
class LineRenderer : public Drawable {
 public:
  /// In the object's local units.
  std::vector<Vec2> positions;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor;
  Color endColor;
  /// This renderer's own instance.
  Material material;

  void Draw(Canvas& canvas) override;
};

/// Brightens what was drawn before it, fading out toward its range.
class Light : public Drawable {
 public:
  Color color;
  float intensity = 1.0f;
  float range = 100.0f;

  void Draw(Canvas& canvas) override;
};

}  // namespace Kelvane
