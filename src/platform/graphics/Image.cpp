#include "platform/graphics/Image.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <SDL_image.h>

namespace Kelvane {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kBytesPerPixel = sizeof(Color32);

// The library would start its codecs on first use, which two threads must not do at once.
void StartCodecs() {
  static std::once_flag started;
  std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

Surface DecodeSurface(std::string_view bytes) {
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
  if (stream && IMG_isPNG(stream.get())) return {IMG_LoadPNG_RW(stream.get()), SDL_FreeSurface};
  if (stream && IMG_isJPG(stream.get())) return {IMG_LoadJPG_RW(stream.get()), SDL_FreeSurface};
  return {nullptr, SDL_FreeSurface};
}

/// A surface that reads and writes the image's own pixels.
Surface ViewOf(const Image& image) {
  return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.pixels.data()), image.width, image.height,
                                             8 * kBytesPerPixel, image.width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
          SDL_FreeSurface};
}

}  // namespace

Image Image::Filled(int width, int height, Color32 color) {
  return {width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, color)};
}

std::optional<Image> Image::Decode(std::string_view bytes) {
  StartCodecs();
  const Surface decoded = DecodeSurface(bytes);
  if (!decoded || std::max(decoded->w, decoded->h) > kLongestSide) return std::nullopt;

  Image image = Filled(decoded->w, decoded->h, {0, 0, 0, 0});
  SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(decoded.get(), nullptr, ViewOf(image).get(), nullptr) != 0) return std::nullopt;
  return image;
}

bool Image::SavePng(const std::filesystem::path& file) const {
  StartCodecs();
  const Surface surface = ViewOf(*this);
  return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

Image Image::Resized(int newWidth, int newHeight) const {
  Image resized = Filled(newWidth, newHeight, {0, 0, 0, 0});
  SDL_SoftStretchLinear(ViewOf(*this).get(), nullptr, ViewOf(resized).get(), nullptr);
  return resized;
}

void Image::FlipRows() {
  const auto row = [this](int y) { return pixels.begin() + static_cast<std::ptrdiff_t>(y) * width; };
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
}

}  // namespace Kelvane
