// How a rendering becomes a sprite of the battlefield.
#pragma once

#include <string>

#include "bake/figures/Renderer.h"

namespace Kelvane::Bake::Figures {

/// The battlefield's layers draw every sprite at this share of its size.
constexpr float kLayerScale = 105.0f / 128.0f;

/// A sprite whose model units are `magnification` world units once it is drawn. `shot` counts pixels in world units.
inline AtlasSprite FieldSprite(std::string name, const Figure& figure, Shot shot, float magnification = 1) {
  const float spritePixelsPerUnit = shot.pixelsPerUnit * kLayerScale;
  shot.pixelsPerUnit *= magnification;
  return Render(figure, shot).Sprite(std::move(name), spritePixelsPerUnit);
}

}  // namespace Kelvane::Bake::Figures
