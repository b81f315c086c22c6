// A backdrop while it is being painted. Places are in interface units from its centre, with y up.
#pragma once

#include <string_view>
#include <vector>

#include "bake/core/Image.h"
#include "bake/core/Script.h"

namespace Kelvane::Bake {

/// A value that changes from land to land: written "a,b,c,d", or as one value for all.
template <class T>
struct Varying {
  std::vector<T> values;
  /// The distance between the middles of two lands.
  float spacing;

  T operator()(float x) const {
    const auto last = static_cast<float>(values.size() - 1);
    const float place = glm::clamp(x / spacing + last / 2, 0.0f, last);
    const auto land = static_cast<size_t>(place);
    const float crossing = glm::smoothstep(0.12f, 0.88f, place - static_cast<float>(land));
    return glm::mix(values[land], values[std::min(land + 1, values.size() - 1)], crossing);
  }
};

class Panorama {
 public:
  static constexpr float kHeight = 840;

  explicit Panorama(const ScriptLine& heading);

  Varying<float> Numbers(const ScriptLine& line, std::string_view setting, std::string_view fallback = "0") const;
  Varying<glm::vec3> Colors(const ScriptLine& line, std::string_view setting, std::string_view fallback = {}) const;

  glm::vec2 ToPixel(glm::vec2 place) const {
    return glm::vec2(image.Size()) / 2.0f + glm::vec2(place.x, -place.y) * density;
  }
  glm::vec2 ToPlace(int x, int y) const {
    return (glm::vec2(x, y) + 0.5f - glm::vec2(image.Size()) / 2.0f) * glm::vec2(1, -1) / density;
  }

  /// The colour of something at x in that land's light, seen through a share of haze.
  glm::vec3 InAir(glm::vec3 color, float x, float haze) const { return glm::mix(color * _light(x), _air(x), haze); }

  /// Lays `paint(place)` over every pixel.
  template <class Brush>
  void Wash(const Brush& paint, Blend blend = Blend::Over) {
    image.Draw(Image::Generate(image.Width(), image.Height(), [&](int x, int y) { return paint(ToPlace(x, y)); }), 0, 0,
               blend);
  }

  /// Pixels to a unit.
  const float density;
  Image image;

 private:
  float _spacing;
  Varying<glm::vec3> _light;
  Varying<glm::vec3> _air;
};

}  // namespace Kelvane::Bake
