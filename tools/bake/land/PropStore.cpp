/*
 * Renders props from their models and keeps the single ones for reuse, while bridges are rendered
 * anew at each call because their piers differ. The model library is loaded when the first prop is
 * built. A mutex guards the table of pictures, and a once-flag in each entry guards its rendering.
 */
#include "bake/land/PropStore.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Kelvane::Bake::Land {
namespace {

std::shared_ptr<const PropPicture> Photograph(const Figures::Figure& figure, float scale, float pixelsPerUnit,
                                              int samples) {
  // Props have no dark outline, which keeps them behind the units and buildings, which do.
  PropPicture picture{Figures::Render(
      figure, {.pixelsPerUnit = pixelsPerUnit * scale, .samples = samples, .outline = 0, .occlusionReach = 11})};
  picture.rendering.extra = {};
  const PixelRect visible = picture.rendering.figure.VisibleBounds();
  // The scale enlarges the rendering but is left out here, so the measures are those of the scaled
  // prop: 40 visible pixels at 2 per unit give a radius of 10.
  picture.radius = static_cast<float>(visible.width) / 2 / pixelsPerUnit;
  picture.height = (picture.rendering.pivot.y - static_cast<float>(visible.y)) / pixelsPerUnit;
  return std::make_shared<const PropPicture>(std::move(picture));
}

}  // namespace

Figures::Figure PropStore::Build(const std::string& prop, const Figures::Parameters& parameters) {
  std::call_once(_loaded, [this] { _models = std::make_unique<Figures::ModelLibrary>(_modelPaths); });
  const size_t colon = prop.find(':');
  // Runs without the mutex, so the library must bear being called from several threads at once.
  return _models->Build(prop.substr(0, colon), parameters, colon == std::string::npos ? "" : prop.substr(colon + 1));
}

std::shared_ptr<const PropPicture> PropStore::Picture(const std::string& prop, int variant, float scale,
                                                      float pixelsPerUnit) {
  std::unique_lock lock(_mutex);
  Entry& entry = _entries[{prop, variant, scale, pixelsPerUnit}];
  // The lock covers only the lookup, so different props can render at the same time. The reference
  // stays valid because a std::map does not move its entries when others are added. A second
  // caller for the same picture waits at the once-flag.
  lock.unlock();
  std::call_once(entry.rendered, [&] {
    entry.picture = Photograph(Build(prop, {{"seed", static_cast<float>(variant)}}), scale, pixelsPerUnit, 3);
  });
  return entry.picture;
}

std::shared_ptr<const PropPicture> PropStore::Bridge(const std::string& prop, std::span<const vec3> piers, float width,
                                                     float pixelsPerUnit) {
  Figures::Figure bridge;
  for (size_t i = 0; i + 1 < piers.size(); ++i) {
    const vec2 start = piers[i] - piers.front();
    const vec2 span = piers[i + 1] - piers[i];
    // The plan's y runs along the model's negative z. Each bay is first turned towards the next
    // pier, then moved to its own.
    const glm::mat4 placed =
        glm::rotate(glm::translate(glm::mat4(1), {start.x, 0, -start.y}), std::atan2(span.y, span.x), {0, 1, 0});
    const Figures::Parameters bay{{"span", glm::length(span)},
                                  {"width", width},
                                  {"near", piers[i].z},
                                  {"far", piers[i + 1].z},
                                  {"seed", static_cast<float>(i)},
                                  {"last", i + 2 == piers.size() ? 1.0f : 0.0f}};
    for (Figures::Figure::Piece& piece : Build(prop, bay).pieces) {
      piece.transform = placed * piece.transform;
      bridge.pieces.push_back(std::move(piece));
    }
  }
  return Photograph(bridge, 1, pixelsPerUnit, 2);
}

}  // namespace Kelvane::Bake::Land
