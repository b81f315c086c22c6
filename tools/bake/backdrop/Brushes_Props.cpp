/*
 * Scatters copies of a model over a backdrop and draws them from the farthest to the nearest, so
 * that near ones cover far ones. Places and sizes are rolled first; then a few variants are
 * rendered at the largest size, in parallel. Each copy is coloured for its own x and shrunk from
 * its variant, so a crowd costs at most kMostVariants renderings.
 */
#include <algorithm>
#include <array>

#include "bake/backdrop/Brushes.h"
#include "bake/figures/Renderer.h"

namespace Kelvane::Bake {
namespace {

constexpr float kElevation = 11;
constexpr int kMostVariants = 3;

struct Placing {
  glm::vec2 place;
  float size;
  int variant;
};

/// The roomiest of a few random places, so that a crowd spreads out without standing in rows.
glm::vec2 RollPlace(const ScriptLine& line, const std::vector<Placing>& taken, Dice& dice) {
  std::array<glm::vec2, 8> candidates{};
  // Braces evaluate x before y. In parentheses the order would be up to the compiler, and so would
  // the picture.
  for (glm::vec2& candidate : candidates) candidate = glm::vec2{line.Roll("x", 0, dice), line.Roll("y", 0, dice)};
  return std::ranges::max(candidates, {}, [&](glm::vec2 candidate) {
    // For the first prop the candidates all tie at this value, and max returns the first of them.
    float room = Panorama::kHeight;
    for (const Placing& other : taken) room = std::min(room, glm::distance(candidate, other.place));
    return room;
  });
}

/// From the farthest to the nearest.
std::vector<Placing> RollPlacings(const ScriptLine& line, Dice& dice) {
  std::vector<Placing> placings;
  const int count = static_cast<int>(line.Number("count", 1));
  placings.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Variants are dealt out in turn before the sorting, so they end up mixed in depth.
    placings.push_back({RollPlace(line, placings, dice), line.Roll("size", 1, dice), i % kMostVariants});
  }
  std::ranges::stable_sort(placings, std::greater{}, [](const Placing& placing) { return placing.place.y; });
  return placings;
}

Figures::Rendering Photograph(const Brushwork& work, int variant, float size) {
  const ScriptLine& line = work.line;
  Figures::Parameters parameters;
  // Variants differ in nothing but the seed: 7 gives 7, 8 and 9.
  if (line.settings.contains("seed")) parameters["seed"] = line.Number("seed", 0) + static_cast<float>(variant);
  for (const char* name : {"level", "leader", "heading"}) {
    if (line.settings.contains(name)) parameters[name] = line.Number(name, 0);
  }
  return Figures::Render(work.models.Build(line.Word(0), parameters, line.Text("in")),
                         {.pixelsPerUnit = size * work.panorama.density,
                          .elevation = kElevation,
                          .turn = line.Number("turn", 0),
                          .samples = 2,
                          .outline = 0});
}

/// The prop over its shadow, in its owner's colour and in the light and haze of its place. What glows keeps its colour.
Image Develop(const Brushwork& work, const Figures::Rendering& rendering, float x) {
  const float haze = work.line.Number("haze", 0);
  const float shade = 1 - work.line.Number("shade", 0);
  const glm::vec3 owner = work.panorama.Colors(work.line, "owner", "#ffffff")(x);
  // `extra` steers the colours: red is how much of the owner's colour a pixel takes, green how far
  // it escapes shade and haze.
  return Image::Generate(rendering.figure.Width(), rendering.figure.Height(), [&](int column, int row) {
    const Pixel pixel = rendering.figure.At(column, row);
    const Pixel extra = rendering.extra.At(column, row);
    const glm::vec3 color = StraightColor(pixel) * glm::mix(glm::vec3(1), owner, extra.r);
    const glm::vec3 seen = glm::mix(work.panorama.InAir(color * shade, x, haze), color, extra.g);
    // Haze thins the shadow too, or it would stand out black under a pale prop.
    return Over(Premultiplied(seen, pixel.a), rendering.shadow.At(column, row) * (1 - haze));
  });
}

}  // namespace

void PaintProps(Brushwork& work) {
  work.line.Allow("x y size count in seed level leader heading turn owner haze shade");
  const std::vector<Placing> placings = RollPlacings(work.line, work.dice);
  // The largest size below needs at least one placing.
  if (placings.empty()) return;
  const float largest = std::ranges::max(placings, {}, &Placing::size).size;

  // Without a seed the variants would come out alike, so one rendering does for the whole crowd.
  // With one, two props need two renderings, not three.
  std::vector<Figures::Rendering> variants(
      work.line.settings.contains("seed") ? std::min<size_t>(placings.size(), kMostVariants) : 1);
  // Each call writes its own element of a vector that has its full size already.
  ParallelFor(static_cast<int>(variants.size()), [&](int i) { variants[i] = Photograph(work, i, largest); });

  for (const Placing& placing : placings) {
    const Figures::Rendering& rendering = variants[placing.variant % variants.size()];
    // At most 1, since the renderings were made for the largest prop: they are reduced and never
    // blown up.
    const float shrink = placing.size / largest;
    const glm::ivec2 size = glm::ceil(glm::vec2(rendering.figure.Size()) * shrink);
    // The pivot shrinks with the picture, which keeps the model's pivot on the rolled place.
    const glm::ivec2 corner = work.panorama.ToPixel(placing.place) - rendering.pivot * shrink;
    work.panorama.image.Draw(Develop(work, rendering, placing.place.x).Resized(size.x, size.y), corner.x, corner.y);
  }
}

}  // namespace Kelvane::Bake
