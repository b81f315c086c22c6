/*
 * Finds, loads and starts battles, and composes level files. A shipped level loads through a
 * routine that World has to step until it ends, while a level given as text loads in one call.
 * Both ways finish in Begin, which sets the skills and lifts the pause, and both return the one
 * shared level body, so starting another battle reuses it. LevelSketch stands apart: it gathers
 * nodes and writes them as text.
 */
#include "battle-sim/Simulation.h"

#include <fmt/format.h>

#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace Kelvane::Simulation {
namespace {

// A file that can't be read counts as empty text, and one that doesn't parse gives null, so the
// search simply moves on. Members are walked one by one because their key is the type, which can
// repeat, and the level's name lies inside.
Record FindInCampaign(const std::filesystem::path& file, std::string_view name) {
  const std::optional<Json> campaign = Json::Parse(Files::Read(file, Files::kDataFile).value_or(""));
  if (!campaign) return nullptr;
  for (const Json& member : campaign->Items()) {
    if (member.Key() != "ModelHead_Level" || member["Name"].AsString() != name) continue;
    auto record = std::make_shared<Vesk::ModelHead_Level>();
    record->Load(nullptr, member);
    return record;
  }
  return nullptr;
}

/// Hands over the basic skills as the battle scene does, and lets the battle run.
Level& Begin(Level& level, float playerSkill) {
  level.SetPlayerSkillPercentUp(0);
  // The computer takes over the player's slots, and the second loop below then gives them its own
  // values.
  level.enemy0BasicSkillSlots = level.playerBasicSkillSlots;
  for (auto& slot : level.playerBasicSkillSlots) slot.value = playerSkill + Level::Head()->GetPlayerSkillBaseValue();
  for (auto& slot : level.enemy0BasicSkillSlots) slot.value = Level::Head()->GetEnemy0SkillBaseValue() + 1;
  level.playerExtraSkillSlots.clear();
  level.playerMagicSkillSlots.clear();
  level.IsPause = false;
  return level;
}

}  // namespace

// Earlier roots win. The order of files within a folder is unspecified, so a name used by two
// campaigns could yield either level.
Record FindShippedLevel(std::string_view name) {
  for (const auto& root : Resources::Roots()) {
    // With an error code, a root without this folder gives an empty loop instead of an exception.
    std::error_code noFolder;
    for (const auto& file : std::filesystem::directory_iterator(root / "Hosts/Campaign", noFolder)) {
      if (Record record = FindInCampaign(file.path(), name)) return record;
    }
  }
  return nullptr;
}

Level& StartShippedLevel(const Record& record, float playerSkill) {
  Object& loader = Object::Create("Level loader");
  // A routine needs a component to run on and steps of the world to advance. Steps of 0 finish the
  // loading without letting time pass.
  const RoutineHandle load = loader.Add<Component>().StartRoutine(Level::Body().Load(record, true));
  while (load.IsRunning()) World::Step(0);
  // The routine belongs to the loader, so the loader has to last until the loop has seen it end.
  loader.Destroy();
  return Begin(Level::Body(), playerSkill);
}

Level& StartLevel(std::string_view levelFile, float playerSkill) {
  const auto record = std::make_shared<Vesk::ModelHead_Level>();
  // The record supplies just a name, as the level itself comes from the text.
  record->FromJSON(R"({"Name": "Custom"})");
  Level::Body().LoadFromText(record, levelFile);
  return Begin(Level::Body(), playerSkill);
}

void SwitchOffComputer(Level& level) {
  for (const auto& player : level._players) player->AI = false;
}

// The ID is the node's index, starting at 0, and Text writes the same number.
int LevelSketch::Road(Vec2 position) {
  _nodes.push_back({.position = position});
  return static_cast<int>(_nodes.size()) - 1;
}

int LevelSketch::Building(Vec2 position, int owner, std::string_view kind, int level, int population) {
  const int id = Road(position);
  // Starts with a comma because Text appends it straight after the edges. The kind is inserted
  // unescaped, so it must hold no quotes.
  _nodes.back().building = fmt::format(R"(, "Building": [{}, "{}", {}, {}])", owner, kind, level, population);
  return id;
}

// {0, 1, 2} joins 0 with 1 and 1 with 2. An ID that no node has makes at() throw.
void LevelSketch::Link(std::initializer_list<int> path) {
  for (const int* node = path.begin(); node + 1 < path.end(); ++node) {
    _nodes.at(node[0]).edges.push_back(node[1]);
    _nodes.at(node[1]).edges.push_back(node[0]);
  }
}

std::string LevelSketch::Text() const {
  std::vector<std::string> members;
  members.reserve(_nodes.size());
  for (const Node& node : _nodes) {
    // The size before the push is the index of this node, hence its ID. The lift is taken off here
    // since the loader adds it again.
    members.push_back(fmt::format(R"("Node": {{"ID": {}, "Layer": 0, "Safe": false, "Hidden": false, )"
                                  R"("Position": [{}, {}], "Size": [6, 6], "Edges": [{}]{}}})",
                                  members.size(), node.position.x, node.position.y - Level::kFieldLift,
                                  fmt::join(node.edges, ", "), node.building));
  }
  return fmt::format("{{\n{}\n}}", fmt::join(members, ",\n"));
}

}  // namespace Kelvane::Simulation
