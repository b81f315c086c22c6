// Shapes, wraps, shrinks and paints a text. The only part of the toolkit that knows the font libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TextStyle.h"

namespace Kelvane::ui {

/// A painted text: premultiplied RGBA, top row first.
struct TextPixels {
  int width = 0;
  int height = 0;
  /// The pixels left of and above the top left corner of the text's own rectangle (room for outline and overhang).
  int margin = 0;
  std::vector<std::uint8_t> rgba;
};

/// A text broken into lines. The result is in interface units, so it is the same at every window size.
class TextLayout {
 public:
  struct PlacedSymbol {
    std::string name;
    Vec2 center;  ///< From the top left corner of the text, y down.
    float size = 0;
  };

  /// Wraps to the width of `box`, then shrinks until the text fits it. A side of 0 sets no limit.
  TextLayout(MarkedText text, TextStyle style, Vec2 box);
  ~TextLayout();

  Vec2 Size() const;
  float FontSize() const;
  int LineCount() const;
  bool IsRightToLeft() const;
  const std::vector<PlacedSymbol>& Symbols() const;

  TextPixels Paint(float pixelsPerUnit, Color32 color) const;

  /// How many texts have been laid out since the start.
  static std::int64_t Count();

 private:
  class Lines;
  std::unique_ptr<Lines> _lines;
};

}  // namespace Kelvane::ui
