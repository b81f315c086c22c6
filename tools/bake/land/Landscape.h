// What there is to paint: the roads and building sites of a battlefield or campaign map, and the scenery around them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bake/core/Image.h"
#include "bake/land/Region.h"

namespace Kelvane::Bake::Land {

/// The water around the lands of the campaign maps.
constexpr Fluid kOpenSea{.shallow = Rgb(0x4cc4c4), .deep = Rgb(0x17628f), .rim = Rgb(0xf0fcff)};

/// A smooth band through discs given as (x, y, radius).
using Band = std::vector<vec3>;

/// The points of a road from one building or fork to the next.
using Road = std::vector<vec2>;

struct Landmark {
  std::string model;
  vec2 position;
  bool afloat = false;
};

/// A region, and the points around which it lies.
struct Province {
  Region region;
  std::vector<vec2> centres;
};

struct Landscape {
  Frame frame;
  uint32_t seed = 0;
  /// Never empty. A battlefield has one.
  std::vector<Province> provinces;
  /// A campaign map is land in a sea that fades out, and has no frame of thickets.
  bool isChart = false;

  std::vector<vec2> sites;
  std::vector<Road> roads;
  float roadRadius = 18;  ///< In the plan.

  bool isSea = false;  ///< Water is everywhere but on `lands` and under the sites.
  std::vector<Band> lands, waters, rises, peaks, woods, patches;
  std::vector<Landmark> landmarks;
  std::vector<vec2> gates;
  std::optional<vec2> overlord;
  /// The kind of generator among the buildings, if there is one.
  std::string generator;
};

/// Takes the scenery from "Maps/<name>.map", but the roads and sites from the level file that the game plays.
Landscape ReadBattlefield(const std::filesystem::path& data, const std::string& name);

Landscape ReadCampaignMap(const std::filesystem::path& data, const std::string& name);

}  // namespace Kelvane::Bake::Land
