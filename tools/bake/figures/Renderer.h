// Photographs a figure: a picture on a transparent ground, its shadow, and the mask of the owner's colour.
#pragma once

#include <optional>
#include <string>

#include "bake/core/Atlas.h"
#include "bake/core/Image.h"
#include "bake/figures/Figure.h"

namespace Kelvane::Bake::Figures {

/// Degrees above the horizon from which everything on the battlefield is seen.
constexpr float kFieldElevation = 40;

struct Shot {
  float pixelsPerUnit = 2.5f;
  float elevation = kFieldElevation;
  float turn = 0;             ///< Degrees about y; 0 faces the viewer, 90 the right.
  int samples = 3;            ///< Along each side of a pixel.
  float outline = 0.8f;       ///< The width of the dark line around the figure, in pixels.
  float occlusionReach = 10;  ///< In model units: about a fifth of the figure's size.
  float halo = 2.5f;          ///< How far glowing things shine into the air, in model units.
  bool shadow = true;
  /// The part to show, in model units from the origin with y up: left, bottom, right, top. All of it if not given.
  std::optional<glm::vec4> window;
};

/// Three pictures of one size.
struct Rendering {
  Image figure;
  Image shadow;
  /// Opaque. Red: how much of the owner's colour to multiply in. Green: how much the pixel glows by itself.
  Image extra;
  /// Where the model's origin is, in pixels from the top left.
  glm::vec2 pivot;

  /// The figure over its shadow, trimmed.
  AtlasSprite Sprite(std::string name, float spritePixelsPerUnit) const;
};

Rendering Render(const Figure& figure, const Shot& shot = {});

/// The sprite's picture as the game shows it for an owner of this colour.
Image Tinted(const AtlasSprite& sprite, glm::vec3 ownerColor);

}  // namespace Kelvane::Bake::Figures
