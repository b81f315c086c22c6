// A widget that shows a text, with colour markup and inline symbols, in any script.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextStyle.h"
#include "platform/ui/Widget.h"

namespace Kelvane::ui {

class TextPicture;

/// The text wraps to the rectangle and then shrinks until it fits. It is painted for the display's own pixels, and
/// laid out again only when the text, the style or the size changes. `color` is the colour of unmarked text.
class Label final : public Widget {
 public:
  TextStyle style;

  const std::string& Text() const { return _text; }
  void SetText(std::string_view text);

  /// The room that the text takes in the rectangle.
  Vec2 TextSize();
  /// The height that the text would take at this width without shrinking.
  float NaturalHeight() const;

  void Draw(Canvas& canvas) override;

 private:
  TextPicture& Picture();
  float ChooseZoom(float zoom);

  std::string _text;
  std::shared_ptr<TextPicture> _picture;
  float _lastZoom = 0;
  std::uint64_t _lastDrawnFrame = 0;
};

}  // namespace Kelvane::ui
