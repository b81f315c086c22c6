// The counters of kills, losses, captures and upgrades that the result screens and achievements read.
#include "engine/ModelBody_Level.h"

namespace Kelvane::Zelt {
namespace {

using Side = ModelHead_LevelPlayer;
using Counter = int Side::*;
using ArmyType = ModelHead_LevelArmy::Type;

// Pointers to members pick the fields of a side, so one Count serves both kills and losses.
// `byArmyType` is indexed by the value of ArmyType and has to keep the order Normal, Runner,
// Strong.
struct UnitCounters {
  Counter all;
  std::array<Counter, 3> byArmyType;

  // Raises the total, the field for the place and the field for the type by `count`. There is no
  // null test here, so the tables must fill each entry and `place` must name a field.
  void Count(Side& side, Counter place, ArmyType type, int count) const {
    for (const Counter counter : {all, place, byArmyType[static_cast<size_t>(type)]}) side.*counter += count;
  }
};

/// An empty entry counts only in `all`.
struct BuildingCounters {
  Counter all;
  ModelBody_Level::ByKind<Counter> byKind;
  std::array<Counter, kBuildingLevels> byLevel;

  // Reads type and level as they are at the moment of the call. `level` starts at 1; a 0 would
  // index outside `byLevel`.
  void Count(Side& side, const ModelHead_LevelBuilding& building) const {
    for (const Counter counter : {all, byKind[static_cast<size_t>(building.type)], byLevel[building.level - 1]}) {
      if (counter) ++(side.*counter);
    }
  }
};

constexpr UnitCounters kKills = {
    &Side::counterKilledUnits_All,
    {&Side::counterKilledUnits_Normal, &Side::counterKilledUnits_Speedy, &Side::counterKilledUnits_Strong}};

constexpr UnitCounters kLosses = {
    &Side::counterLostUnits_All,
    {&Side::counterLostUnits_Normal, &Side::counterLostUnits_Speedy, &Side::counterLostUnits_Strong}};

// SettleLevel raises the level before it reports, so a step from 1 to 2 arrives here with level 2
// and level 1 needs no counter. The empty braces leave the kinds null: upgrades are not told apart
// by kind.
constexpr BuildingCounters kUpgrades = {&Side::counterDoneUpgrades_All,
                                        {},
                                        {nullptr, &Side::counterDoneUpgrades_Level2, &Side::counterDoneUpgrades_Level3,
                                         &Side::counterDoneUpgrades_Level4, &Side::counterDoneUpgrades_Level5}};

// Five kinds have a field of their own. The entries after them are null, so a building of a later
// kind counts in the total and by level.
constexpr BuildingCounters kLostBuildings = {
    &Side::counterLostBuildings_All,
    {&Side::counterLostBuildings_Casarm, &Side::counterLostBuildings_Castle, &Side::counterLostBuildings_Stable,
     &Side::counterLostBuildings_Smithy, &Side::counterLostBuildings_Cannon},
    {&Side::counterLostBuildings_Level1, &Side::counterLostBuildings_Level2, &Side::counterLostBuildings_Level3,
     &Side::counterLostBuildings_Level4, &Side::counterLostBuildings_Level5}};

constexpr BuildingCounters kCapturedBuildings = {
    &Side::counterCapturedBuildings_All,
    {&Side::counterCapturedBuildings_Casarm, &Side::counterCapturedBuildings_Castle,
     &Side::counterCapturedBuildings_Stable, &Side::counterCapturedBuildings_Smithy,
     &Side::counterCapturedBuildings_Cannon},
    {&Side::counterCapturedBuildings_Level1, &Side::counterCapturedBuildings_Level2,
     &Side::counterCapturedBuildings_Level3, &Side::counterCapturedBuildings_Level4,
     &Side::counterCapturedBuildings_Level5}};

}  // namespace

// Books one hit for the attacker: its own unit as lost, and one of the building's army type as
// killed. Defence books the same hit for the defender through UpdateStatsUnits_Defense.
void ModelBody_Level::UpdateStatsUnits_Capture(Unit& unit, ArmyType buildingArmyType, int armyPlayerID, int count) {
  onLossUnit(armyPlayerID, unit);
  kLosses.Count(Player(armyPlayerID), &Side::counterLostUnits_Capture, unit.army.type, count);
  onKillUnit(armyPlayerID, unit);
  kKills.Count(Player(armyPlayerID), &Side::counterKilledUnits_Capture, buildingArmyType, count);
}

void ModelBody_Level::UpdateStatsUnits_Defense(Unit& unit, ArmyType buildingArmyType, int buildingPlayerID, int count) {
  onKillUnit(buildingPlayerID, unit);
  kKills.Count(Player(buildingPlayerID), &Side::counterKilledUnits_Defense, unit.army.type, count);
  onLossUnit(buildingPlayerID, unit);
  kLosses.Count(Player(buildingPlayerID), &Side::counterLostUnits_Defense, buildingArmyType, count);
}

// With equal IDs neither the events nor the counters are touched.
void ModelBody_Level::UpdateStatsUnits_Crusade(Unit& unit, int armyPlayerID, int buildingPlayerID, int count) {
  if (armyPlayerID == buildingPlayerID) return;
  onLossUnit(armyPlayerID, unit);
  kLosses.Count(Player(armyPlayerID), &Side::counterLostUnits_Crusade, unit.army.type, count);
  onKillUnit(buildingPlayerID, unit);
  kKills.Count(Player(buildingPlayerID), &Side::counterKilledUnits_Crusade, unit.army.type, count);
}

void ModelBody_Level::UpdateStatsDoneUpgrades(int playerID, Building& building) {
  onUpgradeBuilding(playerID, building);
  kUpgrades.Count(Player(playerID), building);
}

// FallTo calls this before it resets the level, so a building that falls at level 4 counts under
// Level4.
void ModelBody_Level::UpdateStatsLostBuildings(int playerID, Building& building) {
  onLossBuilding(playerID, building);
  kLostBuildings.Count(Player(playerID), building);
}

void ModelBody_Level::UpdateStatsCapturedBuildings(int playerID, Building& building) {
  onGrabBuilding(playerID, building);
  kCapturedBuildings.Count(Player(playerID), building);
}

}  // namespace Kelvane::Zelt
