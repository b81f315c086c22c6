// What the surface of a model is made of: its colours, its procedural pattern and how it answers light.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace Kelvane::Bake::Figures {

/// One point of a pattern.
struct Texel {
  float tone = 0.5f;  ///< 0 takes the finish's first colour, 1 its second.
  float height = 0;   ///< In pattern units; bends the light but not the outline.
  float gap = 0;      ///< 1 in the joints between stones, planks or tiles.
};

/// Takes a point twice, in pattern units: in the solid, and on its unrolled surface with y running upward.
using Pattern = Texel (*)(glm::vec3 solid, glm::vec2 surface);

/// Null when no pattern has that name.
Pattern FindPattern(std::string_view name);

/// A `material` of the model files. Colours are in linear light.
struct Finish {
  glm::vec3 color{0.5f};
  glm::vec3 secondColor{0.5f};
  Pattern pattern = FindPattern("mottle");
  float patternSize = 4;
  float relief = 1;
  float gloss = 0.1f;
  float wear = 0.35f;  ///< How much lighter the edges are, like a dry-brushed miniature.
  float glow = 0;
  bool metal = false;
  bool owner = false;  ///< Takes the owner's colour in the game.
  glm::vec3 veins{0};  ///< Light that shines out of the pattern's gaps.
  glm::vec3 dustColor{0};
  float dust = 0;  ///< How much of the upward faces is covered with moss, snow or sand.
  glm::vec3 hemColor{0};
  float hem = 0;  ///< The width of a band along the free edges of cloth.
};

}  // namespace Kelvane::Bake::Figures
