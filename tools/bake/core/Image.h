// The picture type of the baker, with compositing and filters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "bake/core/Parallel.h"

namespace Kelvane::Bake {

/// Red, green and blue as they go to the screen (sRGB, 0 to 1), premultiplied by alpha.
using Pixel = glm::vec4;

/// 0xRRGGBB as three channels.
constexpr glm::vec3 Rgb(uint32_t hex) {
  return {static_cast<float>(hex >> 16 & 255) / 255, static_cast<float>(hex >> 8 & 255) / 255,
          static_cast<float>(hex & 255) / 255};
}
/// Reads "rrggbb" after the prefix; nothing for any other text.
std::optional<glm::vec3> ParseRgb(std::string_view text, std::string_view prefix = {});

inline Pixel Premultiplied(glm::vec3 color, float alpha = 1) { return {color * alpha, alpha}; }
inline glm::vec3 StraightColor(Pixel pixel) { return pixel.a > 0 ? glm::vec3(pixel) / pixel.a : glm::vec3(0); }
inline Pixel Over(Pixel top, Pixel bottom) { return top + bottom * (1 - top.a); }

/// For lighting in linear light.
glm::vec3 SrgbToLinear(glm::vec3 color);

/// In pixels from a picture's top left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class Blend { Over, Screen };

/// Rows run from the top down. Pixel (x, y) covers x to x + 1, so its centre is at x + 0.5.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = Pixel(0));

  /// A picture whose every pixel is `shade(x, y)`, computed in parallel.
  template <class Shader>
  static Image Generate(int width, int height, const Shader& shade) {
    Image image(width, height);
    ParallelFor(height, [&](int y) {
      for (int x = 0; x < width; ++x) image.At(x, y) = shade(x, y);
    });
    return image;
  }

  int Width() const { return _width; }
  int Height() const { return _height; }
  glm::ivec2 Size() const { return {_width, _height}; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  Pixel& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
  const Pixel& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
  /// The nearest pixel inside the picture.
  const Pixel& Clamped(int x, int y) const { return At(glm::clamp(x, 0, _width - 1), glm::clamp(y, 0, _height - 1)); }
  /// Bilinear, at a position in pixels; the edges extend outwards.
  Pixel Sample(glm::vec2 position) const;
  std::span<Pixel> Pixels() { return _pixels; }
  std::span<const Pixel> Pixels() const { return _pixels; }

  /// Composites `source` with its top left at (x, y). What falls outside is cut off.
  void Draw(const Image& source, int x = 0, int y = 0, Blend blend = Blend::Over, float opacity = 1);

  /// A part of the picture. The rectangle may reach outside, where it is transparent.
  Image Cropped(PixelRect rect) const;
  /// With a transparent margin on all sides.
  Image Padded(int margin) const;
  /// Gaussian, with `sigma` in pixels; the edges extend outwards. Wide blurs cost no more than narrow ones.
  Image Blurred(float sigma) const;
  /// Averages when shrinking and interpolates when growing.
  Image Resized(int width, int height) const;
  /// The smallest rectangle around every visible pixel; empty if there is none.
  PixelRect VisibleBounds() const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Pixel> _pixels;
};

}  // namespace Kelvane::Bake
