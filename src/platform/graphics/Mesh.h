// Triangles that their owner may rewrite every frame, and the component that draws them.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Drawable.h"

namespace Kelvane {

/// A channel is either empty or as long as `vertices`.
struct Mesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Vec2> uv2;
  std::vector<Vec2> uv3;
  std::vector<Color32> colors;
  /// Three indices of vertices for each triangle.
  std::vector<int> triangles;

  /// Empties every channel and keeps its memory.
  void Clear();
};

class MeshRenderer : public Drawable {
 public:
  Mesh mesh;
  /// This renderer's own instance.
  Material material;

  /// A mesh with an index that names no vertex is not drawn.
  void Draw(Canvas& canvas) override;

 private:
  std::vector<Vertex> _interleaved;
};

}  // namespace Kelvane
