/*
 * Composites, filters and measures pictures of premultiplied pixels. Blurred and Resized work on
 * rows alone: FilterRowsTransposed filters the rows in parallel and turns the picture, so a second
 * pass handles the old columns and turns it back. Cropped and Padded rest on Draw, whose clipping
 * leaves whatever lies outside the source transparent.
 */
#include "bake/core/Image.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kelvane::Bake {
namespace {

// Half a step of 8 bits: WritePng rounds an alpha below this to 0.
constexpr float kFaintestAlpha = 0.5f / 255;

Pixel Composite(Pixel top, Pixel bottom, Blend blend) {
  return blend == Blend::Screen ? top + bottom - top * bottom : Over(top, bottom);
}

/// Filters every row into a column of the result, so that two calls filter both ways and restore the orientation.
template <class RowFilter>
Image FilterRowsTransposed(const Image& source, int filteredLength, const RowFilter& filter) {
  Image result(source.Height(), filteredLength);
  // Row y writes column y alone, so the threads never touch the same pixel.
  ParallelFor(source.Height(), [&](int y) {
    const auto row = source.Pixels().subspan(static_cast<size_t>(y) * source.Width(), source.Width());
    const std::vector<Pixel> filtered = filter(row);
    for (int x = 0; x < filteredLength; ++x) result.At(y, x) = filtered[x];
  });
  return result;
}

/// A box of fractional radius, chosen so that it has exactly the given variance.
std::vector<Pixel> BoxBlur(std::span<const Pixel> row, float variance) {
  // A box of 2r + 1 pixels has the variance r(r + 1) / 3; this is the largest whole radius that
  // stays within the given one. The next pixel on either side gets the weight `fringe` to make up
  // the rest. Variance 1 gives radius 1, fringe 1/6 and scale 0.3: the inner pixels add 0.6 and
  // the outer ones 0.05 * 4 * 2 = 0.4.
  const int radius = static_cast<int>(0.5f * std::sqrt(12 * variance + 1) - 0.5f);
  const auto r = static_cast<float>(radius);
  const float fringe = (2 * r + 1) * (r * (r + 1) - 3 * variance) / (6 * (variance - (r + 1) * (r + 1)));
  const float scale = 1 / (2 * r + 1 + 2 * fringe);
  const int length = static_cast<int>(row.size());
  const auto at = [&](int i) { return row[std::clamp(i, 0, length - 1)]; };

  std::vector<Pixel> result(length);
  glm::dvec4 sum(0);
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  // At this point the sum covers i - radius to i + radius. It is kept in doubles because rounding
  // errors would otherwise build up along the row.
  for (int i = 0; i < length; ++i) {
    const Pixel entering = at(i + radius + 1);
    result[i] = (Pixel(sum) + fringe * (at(i - radius - 1) + entering)) * scale;
    sum += glm::dvec4(entering) - glm::dvec4(at(i - radius));
  }
  return result;
}

/// Each new pixel averages the old ones under a box that is at least one old pixel wide.
std::vector<Pixel> Resample(std::span<const Pixel> row, int length) {
  const int last = static_cast<int>(row.size()) - 1;
  const float step = static_cast<float>(row.size()) / static_cast<float>(length);
  const float span = std::max(step, 1.0f);
  std::vector<Pixel> result(length, Pixel(0));
  for (int i = 0; i < length; ++i) {
    // Going from 2 pixels to 4, step is 0.5 and span 1, so new pixel 1 covers 0.25 to 1.25: three
    // quarters of old pixel 0 and a quarter of old pixel 1. Cells beyond the ends repeat the edge.
    const float from = (static_cast<float>(i) + 0.5f) * step - span / 2;
    const float to = from + span;
    for (float cell = std::floor(from); cell < to; ++cell) {
      const float covered = std::min(to, cell + 1) - std::max(from, cell);
      result[i] += row[std::clamp(static_cast<int>(cell), 0, last)] * (covered / span);
    }
  }
  return result;
}

}  // namespace

std::optional<glm::vec3> ParseRgb(std::string_view text, std::string_view prefix) {
  constexpr size_t kDigits = 6;
  if (!text.starts_with(prefix) || text.size() != prefix.size() + kDigits) return std::nullopt;
  uint32_t hex = 0;
  // Parsing stops at the first character that is not a hex digit, so "12g456" is refused.
  if (std::from_chars(text.end() - kDigits, text.end(), hex, 16).ptr != text.end()) return std::nullopt;
  return Rgb(hex);
}

glm::vec3 SrgbToLinear(glm::vec3 color) {
  const glm::vec3 curve = glm::pow((glm::max(color, 0.0f) + 0.055f) / 1.055f, glm::vec3(2.4f));
  // Chooses for each channel: the straight line for dark values, the curve above them. 0.5 becomes
  // about 0.214.
  return glm::mix(curve, color / 12.92f, glm::lessThan(color, glm::vec3(0.04045f)));
}

Image::Image(int width, int height, Pixel fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill) {}

Pixel Image::Sample(glm::vec2 position) const {
  // Centres lie at half pixels: x = 2 gives corner 1 and t = 0.5, an even mix of pixels 1 and 2.
  const glm::vec2 corner = glm::floor(position - 0.5f);
  const glm::vec2 t = position - 0.5f - corner;
  const glm::ivec2 p(corner);
  return glm::mix(glm::mix(Clamped(p.x, p.y), Clamped(p.x + 1, p.y), t.x),
                  glm::mix(Clamped(p.x, p.y + 1), Clamped(p.x + 1, p.y + 1), t.x), t.y);
}

void Image::Draw(const Image& source, int x, int y, Blend blend, float opacity) {
  const int right = std::min(_width, x + source._width);
  const int bottom = std::min(_height, y + source._height);
  for (int row = std::max(y, 0); row < bottom; ++row) {
    for (int column = std::max(x, 0); column < right; ++column) {
      At(column, row) = Composite(source.At(column - x, row - y) * opacity, At(column, row), blend);
    }
  }
}

Image Image::Cropped(PixelRect rect) const {
  Image result(rect.width, rect.height);
  result.Draw(*this, -rect.x, -rect.y);
  return result;
}

Image Image::Padded(int margin) const { return Cropped({-margin, -margin, _width + 2 * margin, _height + 2 * margin}); }

Image Image::Blurred(float sigma) const {
  if (sigma <= 0 || _pixels.empty()) return *this;
  // Three boxes in a row are close to a Gaussian, and their variances add up.
  const float variance = sigma * sigma / 3;
  const auto blur = [&](std::span<const Pixel> row) {
    return BoxBlur(BoxBlur(BoxBlur(row, variance), variance), variance);
  };
  return FilterRowsTransposed(FilterRowsTransposed(*this, _width, blur), _height, blur);
}

Image Image::Resized(int width, int height) const {
  if (_pixels.empty()) return {width, height};
  const Image turned = FilterRowsTransposed(*this, width, [&](auto row) { return Resample(row, width); });
  return FilterRowsTransposed(turned, height, [&](auto row) { return Resample(row, height); });
}

PixelRect Image::VisibleBounds() const {
  glm::ivec2 low = Size();
  glm::ivec2 high(0);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (At(x, y).a < kFaintestAlpha) continue;
      low = glm::min(low, {x, y});
      high = glm::max(high, {x + 1, y + 1});
    }
  }
  // `high` is exclusive, so a single visible pixel makes it at least 1, and 0 means that there was
  // none.
  return high.x == 0 ? PixelRect{} : PixelRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace Kelvane::Bake
