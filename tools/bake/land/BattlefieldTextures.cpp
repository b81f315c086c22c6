#include "bake/land/BattlefieldTextures.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "bake/core/Noise.h"
#include "bake/figures/FieldSprite.h"
#include "bake/land/Painting.h"

namespace Kelvane::Bake::Land {
namespace {

/// The game's ground layer shrinks its sprites by this factor.
constexpr float kGroundLayerScale = 14.0f / 17;
constexpr int kJpegQuality = 91;
/// One block of the JPEG format, so that no sprite's noise spills into another.
constexpr int kPadding = 8;

AtlasSprite ForegroundSprite(const Prop& prop, const Frame& frame, size_t number) {
  // A decor stands at the origin, so its pivot alone puts it in place.
  AtlasSprite sprite{.name = fmt::format("Ground_Decor_{:03}", number),
                     .image = prop.picture->rendering.figure,
                     .pixelsPerUnit = frame.pixelsPerUnit * Figures::kLayerScale,
                     .pivot = frame.ToPixel({0, 0}) - vec2(CornerOf(prop, frame))};
  for (Pixel& pixel : sprite.image.Pixels()) pixel *= Pixel(prop.tint, 1);
  sprite.Trim();
  return sprite;
}

/// Red is the atlas's alpha, which a JPEG cannot hold, and green the share of the owner's colour.
Image ExtraPicture(const Atlas& atlas) {
  const bool hasOwned = !atlas.extra.Pixels().empty();
  return Image::Generate(atlas.image.Width() / 2, atlas.image.Height() / 2, [&](int x, int y) {
    const vec2 centre = vec2(x, y) * 2.0f + 1.0f;
    return Pixel(atlas.image.Sample(centre).a, hasOwned ? atlas.extra.Sample(centre).r : 0, 0, 1);
  });
}

/// Straight colours, which spread a little into the transparent pixels so that filtering leaves no dark rim.
Image Flattened(const Image& image) {
  constexpr int kSpread = 3;
  return Image::Generate(image.Width(), image.Height(), [&](int x, int y) {
    Pixel sum = image.At(x, y);
    for (int reach = 1; reach <= kSpread && sum.a == 0; ++reach) {
      sum = image.Clamped(x - reach, y) + image.Clamped(x + reach, y) + image.Clamped(x, y - reach) +
            image.Clamped(x, y + reach);
    }
    return Premultiplied(StraightColor(sum));
  });
}

/// Stains soak unevenly into the land and do not stay on fluid.
Image BloodPicture(const Image& mask) {
  const Image fluid = mask.Resized(mask.Width() / 2, mask.Height() / 2);
  return Image::Generate(fluid.Width(), fluid.Height(), [&](int x, int y) {
    const float soak = 0.85f + 0.3f * Noise(vec2(x, y) / 2.3f);
    return Premultiplied(vec3(std::min(soak, 1.0f) * (1 - fluid.At(x, y).r)));
  });
}

}  // namespace

void BakeBattlefield(const Landscape& landscape, PropStore& store, std::vector<AtlasSprite> figures,
                     const std::string& prefix, JobOutput& out) {
  Painting painting = Paint(landscape, store);
  const Frame& frame = landscape.frame;
  painting.fluid = painting.fluid.Resized(frame.Pixels().x / 2, frame.Pixels().y / 2);
  out.Png(prefix + "_Blood", BloodPicture(painting.fluid));

  std::vector<AtlasSprite> sprites;
  sprites.push_back({"Ground", std::move(painting.picture), frame.pixelsPerUnit * kGroundLayerScale});
  sprites.push_back({"Ground_Mask", std::move(painting.fluid), frame.pixelsPerUnit / 2 * kGroundLayerScale});
  for (size_t i = 0; i < painting.foreground.size(); ++i) {
    sprites.push_back(ForegroundSprite(painting.foreground[i], frame, i + 1));
  }
  std::ranges::move(figures, std::back_inserter(sprites));

  Atlas atlas = PackAtlas(sprites, {.padding = kPadding});
  sprites.clear();
  out.Png(prefix + "_Decors_Extra", ExtraPicture(atlas));
  atlas.extra = {};
  out.Jpeg(prefix + "_Decors", Flattened(atlas.image), kJpegQuality);
  out.Text(prefix + "_Decors.atlas", atlas.table);
}

}  // namespace Kelvane::Bake::Land
