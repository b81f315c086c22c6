// Answers where rays meet a figure.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "bake/figures/Figure.h"

namespace Kelvane::Bake::Figures {

class Tracer {
 public:
  struct Hit {
    size_t piece;
    size_t triangle;
    glm::vec2 weights;  ///< Of the triangle's second and third corner.
    glm::vec3 position;
  };

  explicit Tracer(const Figure& figure);
  ~Tracer();

  std::optional<Hit> Trace(glm::vec3 from, glm::vec3 direction, float reach) const;
  bool Blocked(glm::vec3 from, glm::vec3 direction, float reach) const;

  /// Every vertex of the figure, placed in space.
  const std::vector<glm::vec3>& Points() const { return _points; }

 private:
  struct Index;

  std::vector<glm::vec3> _points;
  std::vector<size_t> _firstTriangleOfPiece;
  std::unique_ptr<Index> _index;
};

}  // namespace Kelvane::Bake::Figures
