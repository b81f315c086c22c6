// A laid-out text with its painted texture, shared by all labels that show the same thing.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextLayout.h"

namespace Kelvane {
class Texture;
}

namespace Kelvane::ui {

class TextPicture {
 public:
  struct Painted {
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 0;
    Color32 color;
    int margin = 0;
  };

  /// From a cache of the texts used last, so that counters and repeated captions are laid out once.
  static std::shared_ptr<TextPicture> Get(const std::string& text, const TextStyle& style, Vec2 box);

  /// The textures that the cache keeps, for tests.
  static std::size_t CountTextures();

  TextPicture(const std::string& text, const TextStyle& style, Vec2 box);

  bool Shows(const std::string& text, const TextStyle& style, Vec2 box) const;
  const TextLayout& Layout() const { return _layout; }
  /// Paints only if it hasn't lately at that scale and in that colour.
  const Painted& Paint(float pixelsPerUnit, Color32 color);

 private:
  std::string _text;
  TextStyle _style;
  Vec2 _box;
  TextLayout _layout;
  /// The one used last comes first.
  std::vector<Painted> _painted;
};

}  // namespace Kelvane::ui
