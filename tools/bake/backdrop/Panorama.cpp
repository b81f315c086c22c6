/*
 * Turns the heading line of a backdrop into a canvas with its light and air, and comma-separated
 * settings into values that vary from land to land.
 */
#include "bake/backdrop/Panorama.h"

#include <fmt/format.h>

namespace Kelvane::Bake {

// Members initialise in the order of their declaration: density sizes the image, and _spacing must
// be set before Colors copies it into _light and _air. A width of 1000 at density 2 gives 2000 by
// 1680 pixels.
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
    const auto color = ParseRgb(text, "#");
    if (!color) line.Refuse(fmt::format("{} needs colours like #a0522d", setting));
    colors.values.push_back(*color);
  }
  return colors;
}

}  // namespace Kelvane::Bake
