/*
 * Turns one node of a level file into a graph vertex with its optional building and its squad
 * formations. The node's own fields are read first, because the building copies ID, layer and
 * position from them and the formations scale with the size. Input that breaks the format ends the
 * parse with an exception.
 */
#include "engine/ModelHead_LevelNode.h"

#include <fmt/format.h>

#include "engine/LevelFile.h"
#include "engine/ModelBody_Level.h"
#include "framework/util/VeskTools.h"

namespace Kelvane::Zelt {
namespace {

/// Where units step out of a building.
constexpr Vec2 kGate{24, 8};

int NumberWithin(const Json& value, std::string_view what, int least, int most) {
  return LevelRecord::Whole(value, fmt::format("the building's {}", what), least, most);
}

}  // namespace

void ModelHead_LevelNode::Parse(const Json& json) {
  const LevelRecord record(json);
  ID = record.Integer("ID");
  layer = record.Integer("Layer", 0, ModelBody_Level::kNodeLayers - 1);
  safe = record.Flag("Safe");
  hidden = record.Flag("Hidden");
  position = _level.PlaceOnField(record.Point("Position"));
  size = record.Point("Size");
  edgeList = record.Integers("Edges");
  if (const Json* values = json.Find("Building")) ParseBuilding(*values);
  for (size_t set = 0; set < formations.size(); ++set) {
    formations[set] = GetFormation(static_cast<FormationSet>(set), 2 * size.x);
  }
}

void ModelHead_LevelNode::ParseBuilding(const Json& json) {
  using Type = ModelHead_LevelBuilding::Type;
  // The shape is checked first, so the reads below can count on four elements with a text in
  // second place. The three numbers are checked as they are read.
  if (!json.IsArray() || json.Size() != 4 || !json[1].IsString()) {
    throw LevelError("\"Building\" is not [owner, kind, level, population]");
  }
  building = std::make_unique<ModelHead_LevelBuilding>(_level);
  building->nodeID = ID;
  building->layer = layer;
  building->position = position;
  building->playerID = NumberWithin(json.Items().front(), "owner", kNeutralID, kPlayerSlots - 1);
  building->type = VeskTools::ToEnum(json[1].AsString(), Type::Town);
  // Count is an enumerator as well, but it marks the end of the list and is no kind that a file
  // may name.
  if (building->type == Type::Count) throw LevelError("\"Count\" is no kind of building");
  building->level = NumberWithin(json[2], "level", 1, kBuildingLevels);
  building->CurrentPopulation =
      static_cast<float>(NumberWithin(json[3], "population", 0, ModelBody_Level::kMaxGarrison));
}

// Even sets hold four units, odd ones five. With width 20, w is 20 and h is 10, so GoOdd has one
// unit at (0, -10), two at x = -10 and 10 in front, and two at x = -20 and 20 behind.
ModelHead_LevelNode::Formation ModelHead_LevelNode::GetFormation(FormationSet type, float width) {
  const float w = width;
  const float h = width / 2;
  switch (type) {
    case FormationSet::GoEven:
    case FormationSet::RoundEven:
      return {{-h, h}, {h, h}, {-w, -h}, {w, -h}};
    case FormationSet::GoOdd:
      return {{0, -h}, {-h, h}, {h, h}, {-w, -h}, {w, -h}};
    case FormationSet::RoundOdd:
      // Differs from GoOdd in the first place alone, which leaves the centre line free.
      return {{-h, -h}, {-h, h}, {h, h}, {-w, -h}, {w, -h}};
    case FormationSet::OutEven:
      return Formation(4, kGate);
    case FormationSet::OutOdd:
      return Formation(5, kGate);
    case FormationSet::InEven:
      return {{-h, h}, {h, h}, {-h, 0}, {h, 0}};
    case FormationSet::InOdd:
      return {{0, 0}, {-h, h}, {h, h}, {-h, 0}, {h, 0}};
    default:
      return {};
  }
}

}  // namespace Kelvane::Zelt
