/*
 * Decodes PNG and JPEG data into rows of RGBA pixels with eight bits a channel, writes PNG files,
 * and scales or flips pictures. Decode tells the formats apart by their first bytes, and both
 * decoders get their memory from Prepare, so the size limit holds for either. A failure in the
 * libraries comes back as an empty optional. Scaling returns a new image, while FlipRows works in
 * place.
 */
#include "platform/graphics/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace Kelvane {
namespace {

/// Makes room for a picture of that size, unless it is too large.
bool Prepare(Image& image, unsigned width, unsigned height) {
  // Checked on the size in the header, before any memory is taken for the pixels. It also comes
  // before the casts to int.
  if (std::max(width, height) > Image::kLongestSide) return false;
  image = Image::Filled(static_cast<int>(width), static_cast<int>(height), {});
  return true;
}

bool DecodePng(std::string_view bytes, Image& image) {
  png_image png{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
  // Set between the two reading steps, it has the library convert whatever the file holds to RGBA.
  png.format = PNG_FORMAT_RGBA;
  const bool decoded =
      Prepare(image, png.width, png.height) && png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
  // Needed when Prepare refuses the size, since the second step, which would clean up, is then
  // never reached.
  png_image_free(&png);
  return decoded;
}

bool ReadJpeg(jpeg_decompress_struct& jpeg, std::string_view bytes, Image& image) {
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&jpeg, TRUE);
  if (!Prepare(image, jpeg.image_width, jpeg.image_height)) return false;
  // Must follow the reading of the header, which sets a default here, and precede the start of
  // decompression.
  jpeg.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);
  while (jpeg.output_scanline < jpeg.output_height) {
    auto* row = reinterpret_cast<JSAMPROW>(&image.pixels[std::size_t{jpeg.output_scanline} * jpeg.output_width]);
    // Reads one row straight into the image and moves output_scanline on, which ends the loop.
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  return true;
}

// The library reports an error only by never returning, so nothing between here and it may need a destructor.
bool DecodeJpeg(std::string_view bytes, Image& image) {
  std::jmp_buf escape;
  jpeg_error_mgr errors{};
  jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors), .client_data = &escape};
  // The library's own handler would end the process. This one jumps back to setjmp, which then
  // returns 1.
  errors.error_exit = [](j_common_ptr failed) { std::longjmp(*static_cast<std::jmp_buf*>(failed->client_data), 1); };
  errors.output_message = [](j_common_ptr /*warned*/) {};

  // Volatile, because a plain local changed after setjmp has no dependable value after the jump.
  volatile bool decoded = false;
  if (setjmp(escape) == 0) {
    jpeg_create_decompress(&jpeg);
    decoded = ReadJpeg(jpeg, bytes, image);
  }
  // Reached after success and after a jump alike, so the decoder's memory is freed either way.
  jpeg_destroy_decompress(&jpeg);
  return decoded;
}

}  // namespace

Image Image::Filled(int width, int height, Color32 color) {
  return {width, height, std::vector<Color32>(static_cast<std::size_t>(width) * height, color)};
}

std::optional<Image> Image::Decode(std::string_view bytes) {
  Image image;
  // Whatever lacks the PNG signature is tried as JPEG, which fails on other data.
  const bool decoded = bytes.starts_with("\x89PNG") ? DecodePng(bytes, image) : DecodeJpeg(bytes, image);
  return decoded ? std::optional(std::move(image)) : std::nullopt;
}

bool Image::SavePng(const std::filesystem::path& file) const {
  png_image png{.version = PNG_IMAGE_VERSION,
                .width = static_cast<png_uint_32>(width),
                .height = static_cast<png_uint_32>(height),
                .format = PNG_FORMAT_RGBA,
                .flags = PNG_IMAGE_FLAG_FAST};
  return png_image_write_to_file(&png, file.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

Image Image::Resized(int newWidth, int newHeight) const {
  Image resized = Filled(newWidth, newHeight, {0, 0, 0, 0});
  const Vec2 stride = Vec2(width, height) / Vec2(newWidth, newHeight);
  const glm::ivec2 last(width - 1, height - 1);
  auto pixel = resized.pixels.begin();
  for (int y = 0; y < newHeight; ++y) {
    for (int x = 0; x < newWidth; ++x) {
      // Lines up the centres of pixels. From width 4 to 2 the stride is 2, so the first pixel
      // samples at 0.5, halfway between pixels 0 and 1. Enlarging 2 to 4 would start at -0.25,
      // which is clamped to the edge.
      const Vec2 at = glm::clamp((Vec2(x, y) + 0.5f) * stride - 0.5f, Vec2(0.0f), Vec2(last));
      // The conversion cuts off the fraction, which rounds down because nothing here is negative.
      const glm::ivec2 low = at;
      const glm::ivec2 high = glm::min(low + 1, last);
      const auto inRow = [&](int row) { return Lerp<Color>(At(low.x, row), At(high.x, row), glm::fract(at.x)); };
      *pixel++ = Color32::From(Lerp(inRow(low.y), inRow(high.y), glm::fract(at.y)));
    }
  }
  return resized;
}

void Image::FlipRows() {
  const auto row = [this](int y) { return pixels.begin() + static_cast<std::ptrdiff_t>(y) * width; };
  // The middle row of an odd height stays where it is.
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
}

// Averages blocks of two by two pixels. An odd last row or column is dropped, so 5 by 3 becomes 2
// by 1.
Image Image::Halved() const {
  Image half = Filled(width / 2, height / 2, {});
  auto pixel = half.pixels.begin();
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      const auto mean = [&](std::uint8_t Color32::*channel) {
        const int sum = At(x, y).*channel + At(x + 1, y).*channel + At(x, y + 1).*channel + At(x + 1, y + 1).*channel;
        // Adding 2 rounds to the nearest: a sum of 7 gives 2, where plain division would give 1.
        return static_cast<std::uint8_t>((sum + 2) / 4);
      };
      *pixel++ = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
    }
  }
  return half;
}

}  // namespace Kelvane
