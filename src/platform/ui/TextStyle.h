// How a label's text looks. Lengths are in interface units.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace Kelvane::ui {

/// Start and End follow the direction of the paragraph: right-to-left text starts at the right.
enum class Align { Start, Center, End };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  /// Font families, separated by commas; the system's fonts fill in what these lack.
  std::string family = "Noto Sans";
  int weight = 400;
  bool italic = false;
  float size = 20;
  /// The distance between lines, in multiples of `size`.
  float lineHeight = 1.25f;
  float letterSpacing = 0;
  Align align = Align::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  /// Without it only line breaks in the text start a new line.
  bool wrap = true;
  /// A word too long for a line breaks where it must instead of shrinking the whole text: for texts that show names
  /// and paths, which may be longer than any word.
  bool breaksWords = false;

  /// The colour at the foot of each line relative to its top: below 1 gives the letters a metallic shade.
  float footShade = 1;
  /// Multiplies the colours of the markup, so that ones chosen for a dark ground also read on a light one.
  float markupShade = 1;
  float outline = 0;
  Color32 outlineColor{0, 0, 0, 255};
  /// How far below the text its shadow lies; 0 for none.
  float shadow = 0;
  Color32 shadowColor{0, 0, 0, 160};

  bool operator==(const TextStyle&) const = default;
};

}  // namespace Kelvane::ui
