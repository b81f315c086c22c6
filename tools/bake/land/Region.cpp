/*
 * Reads a region's file into a Region, with the key of each line choosing the field it fills.
 * Covers and habitats are found through tables, and other keys are handled one by one. Only after
 * the last line are the covers checked, so they may come in any order. The order of growths
 * matters and is kept as written.
 */
#include "bake/land/Region.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "bake/land/SourceLine.h"

namespace Kelvane::Bake::Land {
namespace {

const std::map<std::string, Cover Region::*> kCovers = {
    {"ground", &Region::ground},     {"meadow", &Region::meadow}, {"upland", &Region::upland}, {"road", &Region::road},
    {"clearing", &Region::clearing}, {"patch", &Region::patch},   {"beach", &Region::beach},
};

// The patches' plants are keyed "planted" because "patch" already names a cover, and ReadLine
// looks among the covers first.
const std::map<std::string, Habitat> kHabitats = {
    {"wood", Habitat::Wood}, {"open", Habitat::Open},   {"verge", Habitat::Verge},   {"planted", Habitat::Patch},
    {"crag", Habitat::Crag}, {"shore", Habitat::Shore}, {"afloat", Habitat::Afloat},
};

Cover ReadCover(const SourceLine& line) {
  Cover cover{.pattern = FindGroundPattern(line.Word(0)), .dark = line.Color(1), .light = line.Color(2)};
  if (!cover.pattern) line.Refuse("unknown pattern");
  // Set before the options are read, so that a "gap" option replaces it. A dark channel of 0.5
  // gives 0.35.
  cover.gap = cover.dark * 0.7f;
  // Options come as pairs of a name and a value after the pattern and its two colours.
  for (size_t i = 3; i < line.values.size(); i += 2) {
    if (line.Word(i) == "gap") {
      cover.gap = line.Color(i + 1);
    } else if (line.Word(i) == "blades") {
      cover.blades = line.Number(i + 1);
    } else if (line.Word(i) == "glow") {
      cover.glow = line.Number(i + 1);
    } else {
      line.Refuse("unknown option");
    }
  }
  return cover;
}

void ReadLine(const SourceLine& line, Region& region) {
  if (const auto cover = kCovers.find(line.key); cover != kCovers.end()) {
    // Replaces the whole cover, so a repeated key keeps no option of the earlier line.
    region.*cover->second = ReadCover(line);
  } else if (const auto habitat = kHabitats.find(line.key); habitat != kHabitats.end()) {
    region.growths.push_back({habitat->second, line.Word(0), line.Number(1), line.Number(2)});
    if (line.values.size() > 3) region.growths.back().footprint = line.Number(3);
  } else if (line.key == "rock") {
    // Rock gets no pattern here, since RockGrain serves it instead of a named one. It is also
    // absent from kCovers, so a region may leave it out and keep the default colours.
    region.rock = {.dark = line.Color(0), .light = line.Color(1), .gap = line.Color(0) * 0.6f};
  } else if (line.key == "water" || line.key == "lava") {
    region.fluid = {line.key == "lava", line.Color(0), line.Color(1), line.Color(2)};
  } else if (line.key == "light") {
    region.sunlight = line.Color(0);
    region.shade = line.Color(1);
  } else if (line.key == "cliffs") {
    region.cliffShare = line.Number(0);
  } else if (line.key == "wildness") {
    region.wildness = line.Number(0);
  } else if (line.key == "parks") {
    region.hasParks = true;
  } else if (line.key == "pools") {
    region.poolShare = line.Number(0);
  } else if (line.key == "flowers") {
    for (size_t i = 0; i < line.values.size(); ++i) region.flowers.push_back(line.Color(i));
  } else if (line.key == "bridge") {
    region.bridge = line.Word(0);
  } else if (line.key == "gatepost") {
    region.gatepost = line.Word(0);
  } else {
    line.Refuse("unknown line");
  }
}

}  // namespace

Region ReadRegion(const std::filesystem::path& file) {
  Region region;
  for (const SourceLine& line : ReadSourceLines(file)) ReadLine(line, region);
  // A null pattern shows that a cover was never read. Each of the seven covers in the table is
  // required, while the other fields have defaults.
  for (const auto& [key, cover] : kCovers) {
    if (!(region.*cover).pattern) throw std::runtime_error(fmt::format("{}: \"{}\" is missing", file.string(), key));
  }
  return region;
}

}  // namespace Kelvane::Bake::Land
