// How one of the ten regions looks: its ground, water, light and plants, as read from data/Art/Regions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/land/Patterns.h"

namespace Kelvane::Bake::Land {

/// What a stretch of ground is covered with.
struct Cover {
  GroundPattern pattern = nullptr;
  vec3 dark{0};
  vec3 light{1};
  vec3 gap{0};
  float blades = 0;  ///< How thickly grass stands on it, 0 to 1.
  float glow = 0;    ///< How much its gaps shine by themselves.
};

struct Fluid {
  bool molten = false;
  vec3 shallow{0};
  vec3 deep{0};
  vec3 rim{1};  ///< Foam, or the crust of lava.
};

enum class Habitat {
  Wood,    ///< The map's woods, and the thickets that frame it.
  Open,    ///< Any free ground.
  Verge,   ///< Beside roads and clearings.
  Patch,   ///< On the patches, where nothing else grows.
  Crag,    ///< At the foot and the edge of cliffs.
  Shore,   ///< On land beside the water.
  Afloat,  ///< In the shallows.
};

/// A kind of prop and where it grows.
struct Growth {
  Habitat habitat;
  std::string model;
  float spacing;  ///< About one for each square of this side.
  float scale;
  float footprint = 0.62f;  ///< The share of its width that no other prop may stand in. Crowns may overlap, walls not.
};

struct Region {
  Cover ground, meadow, upland, road, clearing, patch, beach, rock;
  Fluid fluid;
  vec3 sunlight{1};
  vec3 shade{0.5f};
  float cliffShare = 0.5f;  ///< How much of the shore is a cliff and not a beach.
  float wildness = 1;       ///< 0 keeps shores and roads as straight as they are drawn.
  bool hasParks = false;    ///< Patches fill the ground between the roads.
  float poolShare = 0;      ///< About how much of the free ground lies under pools.
  std::vector<vec3> flowers;
  std::string bridge;
  std::string gatepost;
  /// The first get their places first.
  std::vector<Growth> growths;
};

Region ReadRegion(const std::filesystem::path& file);

}  // namespace Kelvane::Bake::Land
