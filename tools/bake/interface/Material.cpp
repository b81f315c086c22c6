/*
 * Turns the words of a class attribute into a material. The first word picks a row of the table,
 * and each further word changes a copy of it, from left to right.
 */
#include "bake/interface/Material.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Kelvane::Bake {
namespace {

// Wider than the pieces it is meant for. Relief cuts the bevel down to the deepest point of the
// piece, so the slope runs all the way to the middle.
constexpr float kWholePiece = 1000;

// clang-format off
constexpr Material kMaterials[] = {
    // name       colour          grain            contrast gloss  bevel
    {"gold",      "#f6bd44",      Grain::Hammered, 1.35f,   0.9f,  3},
    {"bronze",    "#bd7440",      Grain::Hammered, 1.25f,   0.7f,  3},
    {"steel",     "#b9c6d2",      Grain::Hammered, 1.25f,   0.8f,  3},
    {"iron",      "#5b6069",      Grain::Hammered, 1.15f,   0.5f,  3},
    {"wood",      "#87552e",      Grain::Wood,     0.9f,    0.12f, 3},
    {"darkwood",  "#3f291b",      Grain::Wood,     0.6f,    0.05f, 2},
    {"parchment", "#f3dfb4",      Grain::Paper,    0.3f,    0,     2},
    {"bone",      "#eee2c4",      Grain::None,     0.85f,   0.25f, 6},
    {"stone",     "#aaa69b",      Grain::Stone,    0.8f,    0.05f, 2},
    {"cloth",     "currentColor", Grain::Cloth,    0.75f,   0.05f, 6},
    {"enamel",    "currentColor", Grain::None,     0.95f,   0.55f, 5},
    {"white",     "#e6e6e6",      Grain::None,     0.7f,    0.5f,  4},
};
// clang-format on

void ApplyModifier(const std::string& word, Material& material) {
  if (word == "dome") {
    material.bevel = kWholePiece;
  } else if (word == "chisel") {
    material.profile = Profile::Chisel;
  } else if (word == "sunken") {
    // Unlike "inlay", which keeps the profile, this also turns the slope inwards. In "sunken
    // chisel" the later word sets the profile, yet the piece stays unraised.
    material.profile = Profile::Sunken;
    material.isRaised = false;
  } else if (word == "inlay") {
    material.isRaised = false;
  } else if (word == "line") {
    material.isLine = true;
  } else {
    throw std::runtime_error("\"" + word + "\" does not modify a material");
  }
}

}  // namespace

Material ParseMaterial(std::string_view words) {
  // The braces matter: with parentheses this line would declare a function.
  std::istringstream stream{std::string(words)};
  std::string word;
  stream >> word;
  const auto found = std::ranges::find(kMaterials, word, &Material::name);
  // An empty attribute leaves `word` empty, which matches no name and ends here too.
  if (found == std::end(kMaterials)) throw std::runtime_error("\"" + word + "\" is no material");
  // A copy, so the modifiers never touch the table. Its text views point at literals and stay
  // valid.
  Material material = *found;
  while (stream >> word) ApplyModifier(word, material);
  return material;
}

}  // namespace Kelvane::Bake
