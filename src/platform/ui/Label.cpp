/*
 * Draws a text as one painted texture, with the sprites of its symbols on top. Setting the text
 * only stores it; Picture compares text, style and rounded size when it is next needed and fetches
 * another picture if they differ. Draw then chooses a resolution, places the texture and, when
 * that resolution matches the scale on screen, aligns it to the display's pixels.
 */
#include "platform/ui/Label.h"

#include <utility>

#include "platform/core/Clock.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Root.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextPicture.h"

namespace Kelvane::ui {
namespace {

constexpr float kLargestZoom = 4;

Vec2 TopLeftOfText(const TextLayout& layout, const TextStyle& style, const Rect& rect) {
  const Vec2 spare = rect.Size() - layout.Size();
  // Start and End follow the reading direction: End is at the right in a left-to-right text, Start
  // in a right-to-left one.
  const bool atRight = (style.align == Align::End) != layout.IsRightToLeft();
  const float across = style.align == Align::Center ? 0.5f : atRight ? 1.0f : 0.0f;
  // A text too tall for its rectangle is centred whatever its alignment, so that it sticks out
  // equally above and below.
  const float down = style.verticalAlign == VerticalAlign::Middle || spare.y < 0 ? 0.5f
                     : style.verticalAlign == VerticalAlign::Bottom              ? 1.0f
                                                                                 : 0.0f;
  return {rect.x + spare.x * across, rect.Max().y - spare.y * down};
}

// Where the texture's pixels fall on the display's own, no filtering softens them.
Vec2 SnappedToPixel(const Object& object, Vec2 local) {
  const Vec2 pixel = glm::round(Root::ToPixel(object.ToWorld(Vec3(local, 0))));
  return object.ToLocal(Vec3(Root::ToWorld(pixel), 0));
}

}  // namespace

void Label::SetText(std::string_view text) {
  if (text != _text) _text = text;
}

Vec2 Label::TextSize() { return Picture().Layout().Size(); }

float Label::NaturalHeight() const {
  // Asks for a separate picture and leaves _picture alone, so measuring doesn't disturb what is
  // drawn.
  return TextPicture::Get(_text, style, {std::round(Size().x), 0})->Layout().Size().y;
}

TextPicture& Label::Picture() {
  // Rounded, so that a change of a fraction of a unit doesn't always cause a new layout.
  const Vec2 box = glm::round(Size());
  if (!_picture || !_picture->Shows(_text, style, box)) _picture = TextPicture::Get(_text, style, box);
  return *_picture;
}

// While a label grows or shrinks it is painted once, unscaled; when it has come to rest, for its exact size.
float Label::ChooseZoom(float zoom) {
  const bool wasJustDrawn = std::exchange(_lastDrawnFrame, Clock::Frame()) + 1 == Clock::Frame();
  // The exchange must stand before the &&, or the zoom would go unrecorded after a gap in drawing.
  // A label that wasn't drawn in the previous frame counts as resting and gets its exact size at
  // once.
  const bool isChanging = !Approximately(std::exchange(_lastZoom, zoom), zoom) && wasJustDrawn;
  return isChanging ? 1 : std::min(zoom, kLargestZoom);
}

void Label::Draw(Canvas& canvas) {
  const float zoom = glm::length(Vec2(Owner().LocalToWorld()[0]));
  if (_text.empty() || zoom <= 0) return;
  const float paintedZoom = ChooseZoom(zoom);
  TextPicture& picture = Picture();
  const auto& painted = picture.Paint(Root::PixelsPerUnit() * paintedZoom, Color32::From(color.WithAlpha(1)));

  Vec2 topLeft = TopLeftOfText(picture.Layout(), style, LocalRect());
  // Only a texture painted at the true scale can match the display's pixels; during a change, or
  // above the largest zoom, it is stretched anyway.
  if (paintedZoom == zoom) topLeft = SnappedToPixel(Owner(), topLeft);
  const Vec2 size = Vec2(painted.texture->Size()) / painted.pixelsPerUnit;
  const float margin = static_cast<float>(painted.margin) / painted.pixelsPerUnit;
  canvas.Use(painted.texture.get(), Material::Plain(Blend::Premultiplied));
  // The margin surrounds the text, so the quad starts outside it. A texture of 120 by 50 pixels at
  // 2 per unit measures 60 by 25; with a margin of 4 pixels its left edge is 2 units left of the
  // text.
  canvas.Quad({topLeft.x - margin, topLeft.y + margin - size.y, size.x, size.y}, {0, 0, 1, 1}, {});

  for (const auto& symbol : picture.Layout().Symbols()) {
    // Symbol centres count downwards from the text's top, while the widget's y axis points up.
    const Vec2 min = topLeft + symbol.center * Vec2(1, -1) - symbol.size / 2;
    if (const Sprite* sprite = Skin::Instance().FindSprite(symbol.name)) {
      DrawFitted(canvas, *sprite, {min.x, min.y, symbol.size, symbol.size}, {});
    }
  }
}

}  // namespace Kelvane::ui
