/*
 * Renders the sprites of the animated decor, then moves their pivots so that they appear where
 * they belong although the game draws them at a fixed point. Each public function loads the models
 * once, builds a figure for every pose, turns it into a sprite through FieldSprite and shifts the
 * result.
 */
#include "bake/figures/DecorFigures.h"

#include <fmt/format.h>

#include "bake/figures/FieldSprite.h"
#include "bake/figures/ModelLibrary.h"

namespace Kelvane::Bake::Figures {
namespace {

/// The game shows 24 of them a second.
constexpr int kHeadFrames = 36;
/// The game draws a head this far above its object.
constexpr float kHeadRise = 42;

constexpr Shot kBodyShot{.pixelsPerUnit = 2, .occlusionReach = 16};
constexpr Shot kHeadShot{.pixelsPerUnit = 2, .outline = 0.6f, .occlusionReach = 4, .shadow = false};

// Takes the model paths from the list that jobs declare as their inputs, so the two can't drift
// apart. The entry for the code folder doesn't begin with "data/" and is skipped.
ModelLibrary LoadModels(const JobList& jobs) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& input : kDecorFigureInputs) {
    if (input.starts_with("data/")) paths.push_back(jobs.Source(input));
  }
  return ModelLibrary(paths);
}

// The phase runs from 0 to 35/36 and never reaches 1, which would repeat the first frame of a
// loop. Frames are built in parallel, each written to its own slot of a vector sized beforehand,
// so the order stays fixed.
std::vector<AtlasSprite> HeadFrames(const ModelLibrary& models, std::string_view model, std::string_view prefix) {
  std::vector<AtlasSprite> frames(kHeadFrames);
  ParallelFor(kHeadFrames, [&](int frame) {
    const Figure figure = models.Build(model, {{"phase", static_cast<float>(frame) / kHeadFrames}});
    frames[frame] = FieldSprite(fmt::format("{}_{:03}", prefix, frame), figure, kHeadShot);
  });
  return frames;
}

// Moves the picture by moving its pivot the opposite way: left to shift it right, and down the
// image to shift it up. The pivot must be set. Dividing by kLayerScale undoes the factor that
// FieldSprite put into pixelsPerUnit: for a head, 42 units are 42 * 2 = 84 pixels.
void Shift(AtlasSprite& sprite, glm::vec2 worldUnits) {
  *sprite.pivot += glm::vec2(-worldUnits.x, worldUnits.y) * sprite.pixelsPerUnit / kLayerScale;
}

}  // namespace

std::vector<AtlasSprite> GeneratorHeadSprites(const JobList& jobs, std::string_view kind) {
  std::vector<AtlasSprite> frames = HeadFrames(LoadModels(jobs), fmt::format("{}Head", kind), "Decor_Generator_Head");
  // Lowers the head by exactly the rise that the game adds, so the two cancel out.
  for (AtlasSprite& frame : frames) Shift(frame, {0, -kHeadRise});
  return frames;
}

std::vector<AtlasSprite> OverlordSprites(const JobList& jobs, glm::vec2 place) {
  const ModelLibrary models = LoadModels(jobs);
  std::vector<AtlasSprite> sprites = HeadFrames(models, "OverlordHead", "Decor_Overlord_Head");
  // The head needs both corrections, the place and the rise; the body below is shifted by the
  // place alone.
  for (AtlasSprite& head : sprites) Shift(head, place - glm::vec2(0, kHeadRise));
  for (const int awake : {0, 1}) {
    const Figure figure = models.Build("OverlordBody", {{"awake", awake}});
    sprites.push_back(FieldSprite(fmt::format("Decor_Overlord_Body_{:03}", awake + 1), figure, kBodyShot));
    Shift(sprites.back(), place);
  }
  return sprites;
}

}  // namespace Kelvane::Bake::Figures
