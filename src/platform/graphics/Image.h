// A picture in memory, and its files.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Kelvane {

struct Image {
  /// Longer sides are refused when decoding.
  static constexpr int kLongestSide = 8192;

  int width = 0;
  int height = 0;
  /// Row by row, from the top left.
  std::vector<Color32> pixels;

  static Image Filled(int width, int height, Color32 color);
  /// From the bytes of a PNG or JPEG file; nothing for any other bytes. Safe on any thread.
  static std::optional<Image> Decode(std::string_view bytes);

  [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;

  [[nodiscard]] Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void FlipRows();
  /// A copy of another size, by bilinear interpolation. The image must not be empty.
  [[nodiscard]] Image Resized(int newWidth, int newHeight) const;
  /// Half as wide and high, each pixel the mean of four.
  [[nodiscard]] Image Halved() const;
};

}  // namespace Kelvane
