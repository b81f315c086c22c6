/*
 * Checks the sprites, finds a small atlas that holds them, copies each with its padding and writes
 * the table. PackAtlas runs these steps in order, and the later ones rely on Validate having
 * refused empty pictures and extras of another size. Places keep the index of the input although
 * the layout handles the tallest sprites first, so one place serves a picture, its extra and its
 * table entry.
 */
#include "bake/core/Atlas.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

namespace Kelvane::Bake {
namespace {

constexpr int kNarrowestAtlas = 64;

struct Layout {
  glm::ivec2 size{0};
  /// The top left of each sprite, inside its padding.
  std::vector<glm::ivec2> places;
};

/// The height to which each column of the atlas is filled.
class Skyline {
 public:
  explicit Skyline(int width) : _heights(width, 0) {}

  // Picks the spot with the smallest y, the leftmost among equals. A column as high as its left
  // neighbour can be skipped, because a sprite starting there rests no higher up the atlas than
  // one column earlier; a column already at best.y cannot improve on it. The sprite must not be
  // wider than the skyline, which LayOut checks first.
  glm::ivec2 Place(glm::ivec2 size) {
    glm::ivec2 best(0, RestingHeight(0, size.x));
    for (int x = 1; x + size.x <= std::ssize(_heights); ++x) {
      if (_heights[x] == _heights[x - 1] || _heights[x] >= best.y) continue;
      if (const int y = RestingHeight(x, size.x); y < best.y) best = {x, y};
    }
    // The columns under the sprite are all raised to its lower edge, so a gap that it covers is
    // never filled later.
    std::fill_n(_heights.begin() + best.x, size.x, best.y + size.y);
    return best;
  }

  int Height() const { return std::ranges::max(_heights); }

 private:
  int RestingHeight(int x, int width) const { return std::ranges::max(std::span(_heights).subspan(x, width)); }

  std::vector<int> _heights;
};

std::optional<Layout> LayOut(const std::vector<AtlasSprite>& sprites, int width, int padding) {
  std::vector<size_t> tallestFirst(sprites.size());
  std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
  // Stable, so sprites of equal height keep their input order.
  std::ranges::stable_sort(tallestFirst, std::greater{}, [&](size_t i) { return sprites[i].image.Height(); });

  Skyline skyline(width);
  Layout layout{.places = std::vector<glm::ivec2>(sprites.size())};
  for (const size_t i : tallestFirst) {
    const glm::ivec2 padded = sprites[i].image.Size() + 2 * padding;
    if (padded.x > width) return std::nullopt;
    layout.places[i] = skyline.Place(padded) + padding;
  }
  layout.size = {width, std::max(skyline.Height(), 1)};
  return layout;
}

Layout SmallestLayout(const std::vector<AtlasSprite>& sprites, PackSettings settings) {
  // Stops below twice the maximum so that a maximum between powers of two is tried as well: 3000
  // gives 64 to 2048, then 4096 cut to 3000. A layout that is taller than wide is passed over for
  // the next width.
  for (int width = kNarrowestAtlas; width < 2 * settings.maxSize; width *= 2) {
    const auto layout = LayOut(sprites, std::min(width, settings.maxSize), settings.padding);
    if (layout && layout->size.y <= layout->size.x) return *layout;
  }
  throw std::runtime_error(fmt::format("the sprites do not fit into {0} x {0} pixels", settings.maxSize));
}

void Validate(const std::vector<AtlasSprite>& sprites) {
  std::set<std::string_view> names;
  for (const AtlasSprite& sprite : sprites) {
    const auto refuse = [&](std::string_view why) {
      throw std::runtime_error(fmt::format("the sprite \"{}\" {}", sprite.name, why));
    };
    if (!names.insert(sprite.name).second) refuse("occurs twice");
    // Describe writes names into the table without escaping them.
    if (sprite.name.find_first_of("\"\\") != std::string::npos) refuse("has a quote or backslash in its name");
    if (sprite.image.Pixels().empty()) refuse("is empty");
    if (!sprite.extra.Pixels().empty() && sprite.extra.Size() != sprite.image.Size()) {
      refuse("has an extra picture of another size");
    }
  }
}

void CopyWithPadding(const Image& source, glm::ivec2 place, int padding, Image& target) {
  for (int y = -padding; y < source.Height() + padding; ++y) {
    for (int x = -padding; x < source.Width() + padding; ++x) {
      target.At(place.x + x, place.y + y) = source.Clamped(x, y);
    }
  }
}

std::string Describe(const AtlasSprite& sprite, glm::ivec2 place) {
  std::string fields = fmt::format(R"("Name":"{}","Rect":[{},{},{},{}])", sprite.name, place.x, place.y,
                                   sprite.image.Width(), sprite.image.Height());
  if (sprite.pivot) fields += fmt::format(R"(,"Pivot":[{},{}])", sprite.pivot->x, sprite.pivot->y);
  if (const glm::ivec4 border = sprite.border; border != glm::ivec4(0)) {
    fields += fmt::format(R"(,"Border":[{},{},{},{}])", border[0], border[1], border[2], border[3]);
  }
  return fmt::format(R"({{{},"PixelsPerUnit":{}}})", fields, sprite.pixelsPerUnit);
}

}  // namespace

void AtlasSprite::Trim() {
  const PixelRect visible = image.VisibleBounds();
  // One transparent pixel stays, or the padding would smear the outermost visible ones.
  const PixelRect kept{visible.x - 1, visible.y - 1, visible.width + 2, visible.height + 2};
  // Must come before the crop, as a missing pivot is taken from the old size. In a 100 by 80
  // picture that is visible from (10, 20), `kept` starts at (9, 19) and the centre (50, 40)
  // becomes (41, 21).
  pivot = pivot.value_or(glm::vec2(image.Size()) / 2.0f) - glm::vec2(kept.x, kept.y);
  image = image.Cropped(kept);
  if (!extra.Pixels().empty()) extra = extra.Cropped(kept);
}

Atlas PackAtlas(const std::vector<AtlasSprite>& sprites, PackSettings settings) {
  Validate(sprites);
  const Layout layout = SmallestLayout(sprites, settings);
  Atlas atlas{.image = Image(layout.size.x, layout.size.y)};
  std::vector<std::string> entries;
  for (size_t i = 0; i < sprites.size(); ++i) {
    CopyWithPadding(sprites[i].image, layout.places[i], settings.padding, atlas.image);
    entries.push_back(Describe(sprites[i], layout.places[i]));
    if (sprites[i].extra.Pixels().empty()) continue;
    // Made at the first extra, so an atlas without any keeps this picture empty, which
    // JobOutput::PackedAtlas checks.
    if (atlas.extra.Pixels().empty()) atlas.extra = Image(layout.size.x, layout.size.y);
    CopyWithPadding(sprites[i].extra, layout.places[i], settings.padding, atlas.extra);
  }
  atlas.table = fmt::format("{{\"Size\":[{},{}],\"Sprites\":[\n{}\n]}}\n", layout.size.x, layout.size.y,
                            fmt::join(entries, ",\n"));
  return atlas;
}

}  // namespace Kelvane::Bake
