// Repeatable randomness in space, from which materials and shapes take their irregularity.
#pragma once

#include <glm/glm.hpp>

namespace Kelvane::Bake::Figures::Grain {

/// A value in [0, 1) that is the same throughout one unit cube and unrelated to its neighbours'.
float Random(glm::vec3 point);

/// Smooth noise in [0, 1) with features about one unit across.
float Smooth(glm::vec3 point);

/// Smooth noise with finer detail laid over it.
float Rough(glm::vec3 point);

/// Where a point lies in a packing of irregular cells about one unit across.
struct Cell {
  float toCentre;
  float toBorder;
  float random;  ///< One value in [0, 1) for the whole cell.
};
Cell CellAt(glm::vec3 point);

}  // namespace Kelvane::Bake::Figures::Grain
