/*
 * Registers one job for each atlas in the table. A job reads the drawings in its folder, sculpts
 * them in parallel and hands the sprites over to be packed.
 */
#include "bake/interface/InterfaceJobs.h"

#include <stdexcept>

#include "bake/interface/Relief.h"

namespace Kelvane::Bake {
namespace {

struct DrawnAtlas {
  const char* resource;
  const char* folder;
  float seconds;
};

constexpr DrawnAtlas kAtlases[] = {
    {"Textures/Common_UI_Elements", "data/Art/Interface", 20},
    {"Textures/Common_FX", "data/Art/Particles", 2},
};

/// Sprites are often drawn at a third of their size, from the atlas's smaller mipmaps.
constexpr PackSettings kPacking{.padding = 4};

std::vector<AtlasSprite> SculptAll(const std::vector<Drawing>& drawings) {
  // Sized in advance, so that each task writes only its own slot and the sprites keep the order of
  // the drawings.
  std::vector<AtlasSprite> sprites(drawings.size());
  ParallelFor(static_cast<int>(drawings.size()), [&](int i) {
    try {
      sprites[i] = Sculpt(drawings[i]);
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(drawings[i].name + ": " + error.what());
    }
  });
  return sprites;
}

}  // namespace

void AddInterfaceJobs(JobList& jobs) {
  for (const DrawnAtlas& atlas : kAtlases) {
    // The reference to `atlas` outlives this function because the table has static storage;
    // entries of a local table would be gone.
    const auto bake = [&atlas, folder = jobs.Source(atlas.folder)](JobOutput& output) {
      output.PackedAtlas(atlas.resource, SculptAll(ReadDrawings(folder)), kPacking);
    };
    jobs.Add({atlas.resource, {atlas.folder, "tools/bake/interface"}, bake, atlas.seconds});
  }
}

}  // namespace Kelvane::Bake
