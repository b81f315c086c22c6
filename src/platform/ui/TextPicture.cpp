#include "platform/ui/TextPicture.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/core/Immortal.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Skin.h"

namespace Kelvane::ui {
namespace {

constexpr std::size_t kCachedTexts = 400;
constexpr std::size_t kPaintingsPerText = 5;
/// Of the texts that no label shows, only the ones used last keep their textures: a clock or a score would otherwise
/// keep one for each of the last few hundred values it showed, and the game would grow by them from battle to battle.
constexpr std::size_t kPaintedTexts = 64;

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
  auto& cache = Immortal<std::vector<std::shared_ptr<TextPicture>>>();
  bool isNew = false;
  auto picture = MostRecent(
      cache, kCachedTexts, [&](const auto& each) { return each->Shows(text, style, box); },
      [&] {
        isNew = true;
        return std::make_shared<TextPicture>(text, style, box);
      });
  // Only the cache and the caller hold it here; a label that let go of a text has its texture go too.
  if (isNew && cache.size() > kPaintedTexts) {
    for (auto& older : std::span(cache).subspan(kPaintedTexts)) {
      if (older.use_count() == 1) older->_painted.clear();
    }
  }
  return picture;
}

std::size_t TextPicture::CountTextures() {
  std::size_t count = 0;
  for (const auto& picture : Immortal<std::vector<std::shared_ptr<TextPicture>>>()) count += picture->_painted.size();
  return count;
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
