// Loading and unloading a battle, and the bookkeeping of its lists.
#include "engine/ModelBody_Level.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/LevelFile.h"
#include "framework/util/VeskMath.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace Kelvane::Zelt {
namespace {

constexpr size_t kPostfixLength = 3;
constexpr int kAutoplaySpeed = 3;
constexpr float kTouchRadius = 100;
constexpr int kFirstEnemyID = 2;

std::string AtNode(std::string_view file, size_t index, std::string_view reason) {
  return fmt::format("{}: node {}: {}", file, index, reason);
}

}  // namespace

ModelBody_Level::ModelBody_Level() = default;

void ModelBody_Level::Parse(const Json& json) {
  ModelBody::Parse(json);
  Postfix.clear();
  json.Read("Postfix", Postfix);
  for (const Json& value : json.Items()) {
    // After a refusal the remaining nodes are passed over, since their positions would no longer
    // match their IDs.
    if (value.Key() != "Node" || IsRefused()) continue;
    try {
      auto node = std::make_unique<ModelHead_LevelNode>(*this);
      node->Parse(value);
      // Edges name nodes by ID and are looked up by position in `_nodes`, so the two must agree,
      // counting from 0.
      if (node->ID != std::ssize(_nodes)) throw LevelError(fmt::format("\"ID\" is {}, not its position", node->ID));
      _nodes.push_back(std::move(node));
      _nodeFiles.push_back(CurrentResource());
    } catch (const LevelError& error) {
      // The faulty node was not appended, so the size of the list is its position.
      Refuse(AtNode(CurrentResource(), _nodes.size(), error.what()));
    }
  }
}

void ModelBody_Level::OnMalformed(const std::string& reason) { Refuse(CurrentResource() + ": " + reason); }

// A refusal can come from Parse or from the set-up here. Either way the half-built battlefield and
// art are dropped, while the players and the reason stay, so a refused level ends up loaded but
// empty.
void ModelBody_Level::OnLoad() {
  ModelBody::OnLoad();
  aiMode = AIMode::Expert;
  speed = kAutoplaySpeed;
  InitBuildingsParams();
  CreatePlayers();
  try {
    if (!IsRefused()) {
      SetUpArt();
      SetUpRoads();
    }
  } catch (const LevelError& error) {
    Refuse(error.what());
  }
  if (IsRefused()) {
    DropBattlefield();
    DropArt();
  }
  CountingSort();
}

void ModelBody_Level::OnUnload() {
  DropBattlefield();
  DropArt();
  _players.clear();
  // Parse skips every node while a reason is set, so one left behind would empty the next level as
  // well.
  _refusal.clear();
  Time = LevelUnscaledTimer = FrameTimer = 0;
  FrameCounter = starsUsed = 0;
  currentCapability = currentPopulation = 0;
  // Or the din of this battle would sound over the briefing of the next.
  panFactor = volumeFactor = distanceFactor = 0;
  IsVictory = IsDraw = IsDefeat = false;
  // Update does nothing while paused, so the emptied battle stands still until the flag is
  // cleared.
  IsPause = true;
  ModelBody::OnUnload();
}

void ModelBody_Level::SetUpArt() {
  // substr would quietly return a shorter postfix for a shorter name.
  if (HostName().size() < kPostfixLength) throw LevelError(LevelFileName() + ": the level's name is too short");
  const std::string postfix = HostName().substr(0, kPostfixLength);
  if (Parent()) {
    LoadTextures(postfix);
    InitColors();
  }
  InitSprites(postfix);
}

void ModelBody_Level::CreatePlayers() {
  for (int id = 0; id < maxPlayers; ++id) {
    _players.push_back(std::make_unique<ModelHead_LevelPlayer>(*this));
    // Player(id) indexes the list by ID, which holds only because each load starts from a list
    // that OnUnload has cleared.
    _players.back()->ID = id;
  }
  Player(kNeutralID).AI = false;
  Player(kNeutralID).sleep = true;
}

// The order matters: every edge is measured and every building numbered before OptimizePathFind
// looks for routes, and CheckSides needs the full list of buildings. An error on the way leaves
// the lists partly filled, and OnLoad drops them.
void ModelBody_Level::SetUpRoads() {
  if (_nodes.empty()) throw LevelError(LevelFileName() + ": the file is missing or holds no \"Node\"");
  for (const auto& node : _nodes) {
    MeasureEdges(*node);
    if (!node->building) continue;
    // The ID is the building's index in `_buildings`, so it has to be taken before the push.
    // GetRoute looks up its routes by the same number.
    node->building->ID = static_cast<int>(_buildings.size());
    node->building->UpdateSpriteset();
    _buildings.push_back(node->building.get());
  }
  CheckSides();
  OptimizePathFind();
}

// Without a building of the player's the battle would be lost at its first tick, and with nobody to fight it would be
// won, and either would pay as if it had been fought.
void ModelBody_Level::CheckSides() const {
  const auto holds = [this](auto isSide) {
    return std::ranges::any_of(_buildings, [&](const Building* building) { return isSide(building->playerID); });
  };
  // With the neutral ID as humanID nobody plays, so this test is skipped and the next one asks
  // only for some building that isn't neutral.
  if (humanID != kNeutralID && !holds([this](int id) { return id == humanID; })) {
    throw LevelError(LevelFileName() + ": the player has no building");
  }
  if (!holds([this](int id) { return id != kNeutralID && id != humanID; })) {
    throw LevelError(LevelFileName() + ": the player has nobody to fight");
  }
}

void ModelBody_Level::MeasureEdges(ModelHead_LevelNode& node) const {
  const auto index = static_cast<size_t>(node.ID);
  for (const int edge : node.edgeList) {
    const auto refusal = [&](std::string_view fault) {
      return LevelError(AtNode(_nodeFiles[index], index, fmt::format("the edge to {} {}", edge, fault)));
    };
    // Checked first, because the edge is used as an index right below.
    if (edge < 0 || edge >= std::ssize(_nodes)) throw refusal("leads to no node");
    const Vec2 step = _nodes[static_cast<size_t>(edge)]->position - node.position;
    const float length = glm::length(step);
    // An edge back to its own node is never walked; between two nodes it would give a route no direction.
    if (length == 0 && edge != node.ID) throw refusal("has no length");
    if (!std::isfinite(length)) throw refusal("is too long to measure");
    // Both lists run parallel to edgeList, so an edge back to its own node is entered too, with
    // length 0. They are appended to, so a node may be measured only once.
    node.edgeLengthList.push_back(length);
    node.edgeAngleList.push_back(VeskMath::Angle(step, {1, 0}));
  }
}

void ModelBody_Level::Refuse(std::string reason) {
  // The reason doubles as the flag that IsRefused reads, so it must not be empty. A later refusal
  // replaces an earlier one.
  _refusal = std::move(reason);
  Log::Error("Level refused: {}", _refusal);
}

// The sorted, selected and numbered lists hold plain pointers, and the nodes own the buildings.
// The lists are therefore emptied before the nodes are destroyed.
void ModelBody_Level::DropBattlefield() {
  listOfSortedObjects.clear();
  _units = {};
  _armies = {};
  _decors = {};
  _selectedBuildings.clear();
  _buildings.clear();
  _nodes.clear();
  _nodeFiles.clear();
}

std::string ModelBody_Level::LevelFileName() const { return "Hosts/Level/" + HostName(); }

Vec2 ModelBody_Level::PlaceOnField(Vec2 point) const {
  // The lift is added after the mirroring, so it always points the same way: y = 100 becomes 148,
  // or -52 when flipped, not -148.
  return {Head()->FlipH ? -point.x : point.x, (Head()->FlipV ? -point.y : point.y) + kFieldLift};
}

void ModelBody_Level::ToWakeAll() {
  for (const auto& player : _players) {
    if (player->ID >= kFirstEnemyID) player->sleep = false;
  }
}

void ModelBody_Level::ToSleepAll() {
  for (const auto& player : _players) {
    if (player->ID >= kFirstEnemyID) player->sleep = true;
  }
}

ModelHead_LevelBuilding* ModelBody_Level::FindNearestBuilding(Vec2 point) const {
  Building* nearest = nullptr;
  float limit = VeskMath::Sqr(kTouchRadius);
  for (Building* building : _buildings) {
    const Vec2 offset = building->position - point;
    // Compares squares, which spares the root. An offset of (60, 80) gives 10000, which is not
    // below the first limit of 100 squared, so that building is missed. Of two equally near ones
    // the earlier in the list wins.
    if (const float squared = glm::dot(offset, offset); squared < limit) {
      limit = squared;
      nearest = building;
    }
  }
  return nearest;
}

void ModelBody_Level::AddSelectedBuilding(Building& building) {
  // Keeps a building from entering the list twice.
  if (building.Selected()) return;
  building.SetSelected(true);
  _selectedBuildings.push_back(&building);
}

void ModelBody_Level::RemoveSelectedBuilding(Building& building) {
  building.selected = false;
  std::erase(_selectedBuildings, &building);
}

void ModelBody_Level::ClearSelectedBuildings() {
  // The list alone tells which flags to clear, so it is emptied last.
  for (Building* building : _selectedBuildings) building->selected = false;
  _selectedBuildings.clear();
}

void ModelBody_Level::AddArmy(std::unique_ptr<ModelHead_LevelArmy> army) { _armies.Add(std::move(army)); }

void ModelBody_Level::RemoveArmy(ModelHead_LevelArmy& army) { _armies.Remove(army); }

void ModelBody_Level::AddUnit(std::unique_ptr<Unit> unit) {
  // Has to come before the move, which leaves `unit` null.
  onAddUnit(*unit);
  _units.Add(std::move(unit));
}

void ModelBody_Level::RemoveUnit(Unit& unit, Unit::CauseDeath causeDeath) {
  // Listeners still find the unit in the list, and its reference is good for the whole call.
  onRemoveUnit(unit, causeDeath);
  _units.Remove(unit);
}

void ModelBody_Level::AddDecor(std::unique_ptr<ModelHead_LevelDecor> decor) {
  onAddDecor(*decor);
  _decors.Add(std::move(decor));
}

void ModelBody_Level::RemoveDecor(ModelHead_LevelDecor& decor) {
  onRemoveDecor(decor);
  _decors.Remove(decor);
}

}  // namespace Kelvane::Zelt
