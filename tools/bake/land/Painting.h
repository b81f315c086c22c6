// Paints a whole landscape.
#pragma once

#include <vector>

#include "bake/land/Scenery.h"

namespace Kelvane::Bake::Land {

struct Painting {
  Image picture;
  /// As large as the picture. Red: where fluid shows. Green: its distance from the shore. Blue: the sun on it.
  Image fluid;
  /// The props that are also drawn over the units.
  std::vector<Prop> foreground;
};

Painting Paint(const Landscape& landscape, PropStore& store);

/// The pixel at which the top left of a prop's pictures goes.
glm::ivec2 CornerOf(const Prop& prop, const Frame& frame);

}  // namespace Kelvane::Bake::Land
