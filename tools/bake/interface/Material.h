// What the pieces of an interface drawing are made of.
#pragma once

#include <string_view>

namespace Kelvane::Bake {

/// The cross-section of a piece's edge.
enum class Profile { Round, Chisel, Sunken };

enum class Grain { None, Wood, Paper, Hammered, Cloth, Stone };

struct Material {
  std::string_view name;
  /// As SVG writes it. A piece's own fill or stroke goes first.
  std::string_view color;
  Grain grain = Grain::None;
  /// How strongly slopes lighten and darken.
  float contrast = 1;
  /// The strength of highlights and of light thrown back from below.
  float gloss = 0;
  /// The width of the sloping edge in units; on a narrower piece the slopes meet.
  float bevel = 3;
  Profile profile = Profile::Round;
  /// A raised piece has a dark contour and casts a shadow.
  bool isRaised = true;
  /// The colour goes to the stroke instead of the fill.
  bool isLine = false;
};

/// Reads a class attribute: a material's name, then any of "dome", "chisel", "sunken", "inlay" and "line".
/// Throws on any other word.
Material ParseMaterial(std::string_view words);

}  // namespace Kelvane::Bake
