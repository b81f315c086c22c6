#include "platform/ui/TextPicture.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Immortal.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Skin.h"

namespace Kelvane::ui {
namespace {

constexpr std::size_t kCachedTexts = 400;
constexpr std::size_t kPaintingsPerText = 5;

/// Brings the first match to the front and returns it. Without one it makes it there, and drops the last beyond
/// `limit`.
template <class T>
T& MostRecent(std::vector<T>& items, std::size_t limit, const auto& matches, const auto& make) {
  auto found = std::ranges::find_if(items, matches);
  if (found == items.end()) {
    if (items.size() == limit) items.pop_back();
    found = items.insert(items.end(), make());
  }
  std::rotate(items.begin(), found, found + 1);
  return items.front();
}

bool IsSymbol(std::string_view name) { return Skin::Instance().FindSprite(name) != nullptr; }

}  // namespace

std::shared_ptr<TextPicture> TextPicture::Get(const std::string& text, const TextStyle& style, Vec2 box) {
  return MostRecent(
      Immortal<std::vector<std::shared_ptr<TextPicture>>>(), kCachedTexts,
      [&](const auto& picture) { return picture->Shows(text, style, box); },
      [&] { return std::make_shared<TextPicture>(text, style, box); });
}

TextPicture::TextPicture(const std::string& text, const TextStyle& style, Vec2 box)
    : _text(text), _style(style), _box(box), _layout(ParseMarkup(text, IsSymbol), style, box) {}

bool TextPicture::Shows(const std::string& text, const TextStyle& style, Vec2 box) const {
  return box == _box && text == _text && style == _style;
}

const TextPicture::Painted& TextPicture::Paint(float pixelsPerUnit, Color32 color) {
  const auto matches = [&](const Painted& each) { return each.pixelsPerUnit == pixelsPerUnit && each.color == color; };
  return MostRecent(_painted, kPaintingsPerText, matches, [&] {
    const TextPixels pixels = _layout.Paint(pixelsPerUnit, color);
    Image image = Image::Filled(pixels.width, pixels.height, {});
    std::memcpy(static_cast<void*>(image.pixels.data()), pixels.rgba.data(), pixels.rgba.size());
    return Painted{Texture::FromImage(std::move(image)), pixelsPerUnit, color, pixels.margin};
  });
}

}  // namespace Kelvane::ui
