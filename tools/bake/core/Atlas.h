// Packs named pictures into one, with the table that the game reads to find them again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/core/Image.h"

namespace Kelvane::Bake {

struct AtlasSprite {
  std::string name;
  Image image;
  float pixelsPerUnit = 1;
  /// In pixels from the picture's top left; the centre if not given.
  std::optional<glm::vec2> pivot;
  /// The nine-slice margins in pixels: left, top, right, bottom.
  glm::ivec4 border{0};
  /// Optional: a second picture of the same size, which goes to the same place in the atlas's second picture.
  Image extra;

  /// Cuts off the transparent margin and keeps the pivot on the same spot of the drawing.
  void Trim();
};

struct Atlas {
  Image image;
  /// Empty unless a sprite has an extra picture.
  Image extra;
  /// The text of the ".atlas" file.
  std::string table;
};

struct PackSettings {
  /// Pixels around each sprite. They repeat its edge, so that filtering never reaches a neighbour.
  int padding = 2;
  int maxSize = 4096;
};

/// Throws if two sprites share a name, one is empty, or they do not fit.
Atlas PackAtlas(const std::vector<AtlasSprite>& sprites, PackSettings settings = {});

}  // namespace Kelvane::Bake
