/*
 * Turns the text maps and the JSON level files into the Landscape that is painted. Both readers
 * pass each source line through the same scenery parser and seed their randomness from the map's
 * name, so a name gives the same seed at each bake. A battlefield then walks the level's node
 * graph to find its roads. A campaign map instead collects its levels first and links them in a
 * second pass.
 */
#include "bake/land/Landscape.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "bake/core/Noise.h"
#include "bake/core/TextFile.h"
#include "bake/land/SourceLine.h"
#include "platform/core/Json.h"

namespace Kelvane::Bake::Land {
namespace {

using std::filesystem::path;

constexpr Frame kBattlefield{{1680, 840}, 2};
/// The game moves every node of a level file up by this much.
constexpr float kLoaderRaise = 48;
/// A campaign map is painted as a landscape this much larger than it is shown, so that its props come out small.
constexpr float kChartZoom = 1.5f;
constexpr float kChartRoadRadius = 11;

const std::map<std::string, std::vector<Band> Landscape::*> kBands = {
    {"land", &Landscape::lands},  {"water", &Landscape::waters}, {"rise", &Landscape::rises},
    {"peaks", &Landscape::peaks}, {"wood", &Landscape::woods},   {"patch", &Landscape::patches},
};

/// Lines that are not scenery belong to tools/levels, which refuses unknown ones.
void ReadScenery(const SourceLine& line, float zoom, Landscape& landscape) {
  if (const auto bands = kBands.find(line.key); bands != kBands.end()) {
    // A line makes one new band, and further lines with the same key add bands instead of
    // extending it. The zoom multiplies the whole disc, so the radius grows with the position:
    // (10, 20, 4) at 1.5 becomes (15, 30, 6).
    Band& band = (landscape.*bands->second).emplace_back(1, line.Disc(0) * zoom);
    for (size_t i = 1; i < line.values.size(); ++i) band.push_back(line.Disc(i) * zoom);
  } else if (line.key == "prop" || line.key == "afloat") {
    landscape.landmarks.push_back({line.Word(0), line.Point(1) * zoom, line.key == "afloat"});
  } else if (line.key == "gate") {
    landscape.gates.push_back(line.Point(0));
  } else if (line.key == "overlord") {
    // Its head is not mirrored with the ground, so it stands on the middle line.
    landscape.overlord = vec2(0, line.Number(0));
  } else if (line.key == "sea") {
    landscape.isSea = true;
  }
}

std::string RegionOfMap(const path& data, const std::string& map) {
  const auto lines = ReadSourceLines(data / "Maps" / (map + ".map"));
  const auto line = std::ranges::find(lines, "region", &SourceLine::key);
  if (line == lines.end()) throw std::runtime_error(fmt::format("the map {} has no region", map));
  return line->Word(0);
}

Region RegionNamed(const path& data, const std::string& name) {
  return ReadRegion(data / "Art" / "Regions" / (name + ".region"));
}

struct Node {
  vec2 position;
  std::vector<int> edges;
  std::string building;

  // A road ends at a building, a dead end or a fork. A node without a building and with exactly
  // two edges is only a bend, which AddRoadsFrom passes through.
  bool IsJunction() const { return !building.empty() || edges.size() != 2; }
};

// Edges are indices into the returned vector, so the nodes must keep the order they have in the
// file.
std::vector<Node> ReadNodes(const path& file) {
  std::string error;
  const std::optional<Json> level = Json::Parse(ReadFile(file), &error);
  if (!level) throw std::runtime_error(fmt::format("{}: {}", file.string(), error));
  std::vector<Node> nodes;
  for (const Json& member : level->Items()) {
    if (member.Key() != "Node") continue;
    const Json& position = member["Position"];
    Node& node = nodes.emplace_back();
    node.position = {position.Items().at(0).AsFloat(), position.Items().at(1).AsFloat() + kLoaderRaise};
    node.building = member["Building"][1].AsString();
    for (const Json& edge : member["Edges"].Items()) node.edges.push_back(edge.AsInt());
  }
  return nodes;
}

// Follows each edge of a junction through the bends to the next junction. With buildings at nodes
// 0 and 2 and a bend at 1, the walk from 0 collects 0, 1, 2 and is kept because 0 < 2; the walk
// from 2 ends at 0 and is dropped.
void AddRoadsFrom(int start, const std::vector<Node>& nodes, std::vector<Road>& roads) {
  for (int current : nodes[start].edges) {
    // The checked access throws on an edge that names no node, before the loop uses the same index
    // unchecked.
    Road road{nodes[start].position, nodes.at(current).position};
    for (int previous = start; !nodes[current].IsJunction();) {
      const auto& edges = nodes[current].edges;
      // The next node is the edge that does not lead back. It is chosen with the old `previous`,
      // before the node being left is stored there.
      previous = std::exchange(current, edges[0] == previous ? edges[1] : edges[0]);
      road.push_back(nodes.at(current).position);
    }
    // Every road is found from both its ends.
    if (start < current) roads.push_back(std::move(road));
  }
}

Road WindingRoad(vec2 from, vec2 to, Dice& dice) {
  constexpr int kSteps = 12;
  // At right angles to the road and as long as it, so the sway is a share of the length: on a road
  // of 200, a sway.x of 0.1 moves the middle 20 aside.
  const vec2 aside = vec2(from.y - to.y, to.x - from.x);
  const vec2 sway{dice.Range(-0.1f, 0.1f), dice.Range(-0.06f, 0.06f)};
  Road road;
  for (int step = 0; step <= kSteps; ++step) {
    const float t = static_cast<float>(step) / kSteps;
    const float arc = glm::radians(180 * t);
    // The first sine bows the road to one side and the second bends it into an S. Both vanish at
    // the two ends, so the road still meets its places.
    road.push_back(glm::mix(from, to, t) + aside * (sway.x * std::sin(arc) + sway.y * std::sin(2 * arc)));
  }
  return road;
}

}  // namespace

Landscape ReadBattlefield(const path& data, const std::string& name) {
  Landscape landscape{.frame = kBattlefield, .seed = Dice(name).Next()};
  landscape.provinces.push_back({RegionNamed(data, RegionOfMap(data, name))});
  for (const SourceLine& line : ReadSourceLines(data / "Maps" / (name + ".map"))) ReadScenery(line, 1, landscape);

  const std::vector<Node> nodes = ReadNodes(data / "Hosts" / "Level" / (name + "_0.json"));
  for (int i = 0; i < std::ssize(nodes); ++i) {
    // Only junctions may start a walk; starting at a bend would cut a road in two.
    if (nodes[i].IsJunction()) AddRoadsFrom(i, nodes, landscape.roads);
    if (!nodes[i].building.empty()) landscape.sites.push_back(nodes[i].position);
    if (nodes[i].building.ends_with("Generator")) landscape.generator = nodes[i].building;
  }
  return landscape;
}

Landscape ReadCampaignMap(const path& data, const std::string& name) {
  Landscape landscape{.seed = Dice(name).Next(), .isChart = true, .roadRadius = kChartRoadRadius};
  landscape.isSea = true;
  const auto lines = ReadSourceLines(data / "Maps" / (name + ".campaign"));
  std::map<std::string, vec2> places;
  std::map<std::string, size_t> provinces;
  // The first pass must see every level before roads are laid, because a level may open one that
  // stands further down the file.
  for (const SourceLine& line : lines) {
    ReadScenery(line, kChartZoom, landscape);
    if (line.key == "size") landscape.frame.size = line.Point(0) * kChartZoom;
    if (line.key != "level") continue;
    const vec2 place = places[line.Word(0)] = line.Point(1) * kChartZoom;
    // The first three characters of a level's name give its map, so 104b would take the region of
    // 104.map. The number stored for a new region is the index its province is about to get; a
    // region met before keeps its old one, and its province gains another centre.
    const auto [province, isNew] = provinces.emplace(RegionOfMap(data, line.Word(0).substr(0, 3)), provinces.size());
    if (isNew) landscape.provinces.push_back({RegionNamed(data, province->first)});
    landscape.provinces[province->second].centres.push_back(place);
    landscape.sites.push_back(place);
  }

  constexpr size_t kFirstLink = 3;
  Dice dice(name);
  std::set<std::string> reached;
  for (const SourceLine& line : lines) {
    for (size_t i = kFirstLink; line.key == "level" && i < line.values.size(); ++i) {
      if (!places.contains(line.Word(i))) line.Refuse("opens an unknown level");
      // One road to each level is enough; more would run side by side.
      if (!reached.insert(line.Word(i)).second) continue;
      // Each road draws from the same dice in file order, so adding or removing a link also
      // changes the sway of the roads after it.
      landscape.roads.push_back(WindingRoad(places[line.Word(0)], places[line.Word(i)], dice));
    }
  }
  return landscape;
}

}  // namespace Kelvane::Bake::Land
