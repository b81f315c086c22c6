/*
 * Converts between the premultiplied float pixels of Image and the 8-bit rows of libpng and
 * libjpeg. PNG keeps alpha, so WritePng divides the colour by it and ReadPng multiplies it back
 * in. JPEG has none, so WriteJpeg stores the premultiplied colour as it is.
 */
#include "bake/core/ImageFile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

#include "bake/core/TextFile.h"

namespace Kelvane::Bake {
namespace {

using Bytes = glm::u8vec4;

/// How far colour spreads into transparent areas, in pixels: enough for three levels of mipmaps.
constexpr int kBleedDistance = 8;

// The cast cuts off the fraction, so adding 0.5 rounds to the nearest step: 0.5 becomes 128.
Bytes Quantize(glm::vec4 channels) { return Bytes(glm::clamp(channels, 0.0f, 1.0f) * 255.0f + 0.5f); }

template <class Visitor>
void ForEachNeighbour(int index, glm::ivec2 size, const Visitor& visit) {
  const int x = index % size.x;
  const int y = index / size.x;
  // Without the tests on x, the first pixel of a row would reach the last one of the row above.
  if (x > 0) visit(index - 1);
  if (x + 1 < size.x) visit(index + 1);
  if (y > 0) visit(index - size.x);
  if (y + 1 < size.y) visit(index + size.x);
}

void BleedColor(std::vector<Bytes>& pixels, glm::ivec2 size) {
  std::vector<bool> colored(pixels.size());
  std::vector<int> front;
  for (int i = 0; i < std::ssize(pixels); ++i) {
    colored[i] = pixels[i].a > 0;
    if (colored[i]) front.push_back(i);
  }
  for (int step = 0; step < kBleedDistance; ++step) {
    // Kept apart from `front`, so that each step moves exactly one pixel outwards. A pixel is
    // marked as soon as it is reached and keeps the colour that came first; its alpha stays 0.
    std::vector<int> reached;
    for (const int source : front) {
      ForEachNeighbour(source, size, [&](int target) {
        if (colored[target]) return;
        colored[target] = true;
        pixels[target] = Bytes(glm::u8vec3(pixels[source]), 0);
        reached.push_back(target);
      });
    }
    front = std::move(reached);
  }
}

[[noreturn]] void ThrowPngError(const png_image& png, const std::filesystem::path& file) {
  throw std::runtime_error(fmt::format("{}: {}", file.string(), png.message));
}

}  // namespace

void WritePng(const Image& image, const std::filesystem::path& file) {
  std::vector<Bytes> pixels;
  pixels.reserve(image.Pixels().size());
  for (const Pixel& pixel : image.Pixels()) {
    const Bytes bytes = Quantize({StraightColor(pixel), pixel.a});
    // Where alpha rounds to 0 the colour is dropped, and BleedColor fills in that of a neighbour
    // within its reach.
    pixels.push_back(bytes.a > 0 ? bytes : Bytes(0));
  }
  BleedColor(pixels, image.Size());

  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(image.Width()),
                .height = static_cast<png_uint_32>(image.Height()),
                .format = PNG_FORMAT_RGBA,
                .flags = PNG_IMAGE_FLAG_FAST};
  if (!png_image_write_to_file(&png, file.c_str(), 0, pixels.data(), 0, nullptr)) ThrowPngError(png, file);
}

void WriteJpeg(const Image& image, const std::filesystem::path& file, int quality) {
  if (image.Pixels().empty()) throw std::runtime_error(fmt::format("{}: the picture is empty", file.string()));
  // The library ends the program on an error, so it only encodes into memory and the file is written here.
  jpeg_error_mgr errors{};
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  unsigned char* encoded = nullptr;
  unsigned long encodedSize = 0;
  jpeg_create_compress(&jpeg);
  jpeg_mem_dest(&jpeg, &encoded, &encodedSize);
  jpeg.image_width = image.Width();
  jpeg.image_height = image.Height();
  jpeg.input_components = 4;
  // The fourth byte of each pixel is skipped, so rows of Bytes serve without repacking.
  jpeg.in_color_space = JCS_EXT_RGBX;
  // Reads in_color_space, so that is set first. It also resets the quality and the sampling
  // factors, so both are changed after it.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;  // Colour keeps its full resolution.

  jpeg_start_compress(&jpeg, TRUE);
  std::vector<Bytes> row(image.Width());
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) row[x] = Quantize(image.At(x, y));
    JSAMPROW samples = &row.front().r;
    jpeg_write_scanlines(&jpeg, &samples, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);

  // The library allocated the buffer with malloc; the owner frees it even if WriteFile throws.
  const std::unique_ptr<unsigned char, void (*)(void*)> owner(encoded, std::free);
  WriteFile(file, {reinterpret_cast<const char*>(encoded), encodedSize});
}

Image ReadPng(const std::filesystem::path& file) {
  png_image png{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_file(&png, file.c_str())) ThrowPngError(png, file);
  // Set between the two calls, this makes libpng deliver 8-bit RGBA whatever the file holds.
  png.format = PNG_FORMAT_RGBA;
  std::vector<Bytes> pixels(static_cast<size_t>(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) ThrowPngError(png, file);
  return Image::Generate(static_cast<int>(png.width), static_cast<int>(png.height), [&](int x, int y) {
    const glm::vec4 channels = glm::vec4(pixels[static_cast<size_t>(y) * png.width + x]) / 255.0f;
    // Multiplying by an alpha of 0 also drops the bled colour.
    return Premultiplied(channels, channels.a);
  });
}

}  // namespace Kelvane::Bake
