// Reads sheets of SVG drawings and takes each sprite apart into layers. docs/interface-art.md describes the markup.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bake/interface/Material.h"

namespace Kelvane::Bake {

struct DrawingLayer {
  /// A whole SVG document of the sprite's size.
  std::string svg;
  /// Absent for plain paint, which is drawn as it stands.
  std::optional<Material> material;
};

struct Drawing {
  std::string name;
  glm::vec2 size{0};
  float pixelsPerUnit = 0;
  /// The nine-slice margins in units: left and right, top and bottom.
  glm::vec2 border{0};
  /// From the bottom up.
  std::vector<DrawingLayer> layers;
};

/// Every sprite of every sheet in the folder. Throws, with the sheet and the sprite, on faulty markup.
std::vector<Drawing> ReadDrawings(const std::filesystem::path& folder);

}  // namespace Kelvane::Bake
