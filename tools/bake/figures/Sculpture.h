// Organic shapes: lumps of clay that melt into each other or are carved away, meshed as one skin.
#pragma once

#include <span>

#include "bake/figures/Figure.h"

namespace Kelvane::Bake::Figures {

struct Lump {
  enum class Form { Ball, Box, Limb };

  Form form;
  glm::vec4 first;   ///< A ball's radii, a box's size and bevel, or a limb's first point and radius.
  glm::vec4 second;  ///< A limb's other point and radius.
  glm::mat4 transform;
  float blend;  ///< The distance over which it melts into the lumps before it.
  bool cut;     ///< Carved out of the lumps before it.

  bool operator==(const Lump&) const = default;
};

/// `fineness` is the number of mesh cells along the longest side.
Shape Sculpt(std::span<const Lump> lumps, int fineness);

}  // namespace Kelvane::Bake::Figures
