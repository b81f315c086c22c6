// A model built for one pose: triangle meshes placed in space, ready to be rendered.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "bake/figures/Finish.h"

namespace Kelvane::Bake::Figures {

struct Shape {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 surface;   ///< The place on the unrolled surface, in model units.
    float edge = 0;      ///< 1 on a ridge, 0 on a flat face, negative in a hollow.
    float toHem = 1e6f;  ///< On cloth, the distance to its free edge.
  };
  std::vector<Vertex> vertices;
  std::vector<glm::uvec3> triangles;
};

/// x runs to the right, y up, and z toward the viewer; the ground is y = 0, and what lies below it is not seen.
struct Figure {
  struct Piece {
    std::shared_ptr<const Shape> shape;
    glm::mat4 transform;
    Finish finish;
  };
  /// A small coloured light that casts no shadow.
  struct Lamp {
    glm::vec3 position;
    glm::vec3 color;
    float reach;
  };
  std::vector<Piece> pieces;
  std::vector<Lamp> lamps;
};

}  // namespace Kelvane::Bake::Figures
