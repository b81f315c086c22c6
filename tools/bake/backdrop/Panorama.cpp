#include "bake/backdrop/Panorama.h"

#include <charconv>

#include <fmt/format.h>

namespace Kelvane::Bake {

Panorama::Panorama(const ScriptLine& heading)
    : density(heading.Number("density", 1)),
      image(static_cast<int>(heading.Number("width", kHeight) * density), static_cast<int>(kHeight * density)),
      _spacing(heading.Number("spacing", kHeight)),
      _light(Colors(heading, "light", "#ffffff")),
      _air(Colors(heading, "air", "#ffffff")) {}

Varying<float> Panorama::Numbers(const ScriptLine& line, std::string_view setting, std::string_view fallback) const {
  Varying<float> numbers{.spacing = _spacing};
  for (const std::string& text : Split(line.Text(setting, fallback), ','))
    numbers.values.push_back(line.ToNumber(text));
  return numbers;
}

Varying<glm::vec3> Panorama::Colors(const ScriptLine& line, std::string_view setting, std::string_view fallback) const {
  Varying<glm::vec3> colors{.spacing = _spacing};
  for (const std::string& text : Split(line.Text(setting, fallback), ',')) {
    uint32_t hex = 0;
    const char* end = text.data() + text.size();
    if (text.size() != sizeof "#rrggbb" - 1 || text[0] != '#' || std::from_chars(&text[1], end, hex, 16).ptr != end) {
      line.Refuse(fmt::format("{} needs colours like #a0522d", setting));
    }
    colors.values.push_back(Rgb(hex));
  }
  return colors;
}

}  // namespace Kelvane::Bake
