/*
 * Runs a building's economy and its fights. The tick grows the garrison, turns surplus into
 * upgrade charge, settles the level and fires at passing units, while the engine step merely
 * advances the battle timer and the head's animation. Arriving units come in through Defence,
 * which adds them to the garrison or takes damage from it and may hand the building to the
 * attacker. The level, the owner and the kind select the values in the level's tables, so a change
 * of level or owner takes effect at the next lookup.
 */
#include "engine/ModelHead_LevelBuilding.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "engine/Charge.h"
#include "engine/ModelBody_Level.h"

namespace Kelvane::Zelt {
namespace {

constexpr float kOverpopulationDrain = 0.1f;
constexpr float kFightSignalSeconds = 2;
constexpr float kHatePulse = 0.05f;
constexpr float kTapPulse = 0.1f;

template <typename T>
const T& ForKind(const ModelBody_Level::ByKind<T>& table, const ModelHead_LevelBuilding& building) {
  return table[static_cast<size_t>(building.type)];
}

// Levels count from 1, the tables from 0.
float ForLevel(const ModelBody_Level::ByKindAndLevel& table, const ModelHead_LevelBuilding& building) {
  return ForKind(table, building)[static_cast<size_t>(building.level - 1)];
}

}  // namespace

void ModelHead_LevelBuilding::Update() {
  ModelHead_LevelObject::Update();
  if (timerBattle > 0) timerBattle -= _level.deltaTime;
  if (spritesetHead) spriteHead = _head.Advance(_level.deltaTime, *spritesetHead);
}

// Growth and charges come before SettleLevel and Shoot, so what is earned in a tick can be spent
// in it. changedState goes out last, when the tick's values are settled.
void ModelHead_LevelBuilding::SyncUpdate() {
  const float dt = _level.deltaFrameTime;
  Grow(dt);
  ChargeUpgrade(dt);
  ChargeTower(dt);
  DrainOverpopulation(dt);
  SettleLevel();
  Shoot();
  ForgetCommitments(dt);
  CountThreats();
  changedState.Dispatch(*this);
}

void ModelHead_LevelBuilding::Grow(float dt) {
  const float speed = curBuildingSpeed();
  // Whole units are compared, here and in the two methods that follow the ceiling: 10.3 against 10
  // is full, but is no surplus yet.
  if (speed > 0 && ToInt(CurrentPopulation) < ToInt(InitialPopulation())) CurrentPopulation += speed * dt;
}

void ModelHead_LevelBuilding::ChargeUpgrade(float dt) {
  const float speed = curBuildingSpeed();
  const bool isFull = ToInt(CurrentPopulation) >= ToInt(InitialPopulation());
  // A sleeping side still grows its garrisons but earns no upgrades over time.
  if (speed > 0 && isFull && !currentPlayer().sleep) chargeUpgrade += speed * dt;
}

void ModelHead_LevelBuilding::ChargeTower(float dt) {
  if (const float power = curBuildingPower(); power > 0) chargeAction += power * dt;
}

void ModelHead_LevelBuilding::DrainOverpopulation(float dt) {
  if (ToInt(CurrentPopulation) <= ToInt(InitialPopulation())) return;
  // The surplus shrinks by a tenth a second plus one whole unit a tick, so it does not tail off
  // endlessly: 30 against 20 loses 10 * 0.5 * 0.1 + 1 = 1.5 in half a second. What leaves the
  // garrison becomes upgrade charge.
  const float drained = (CurrentPopulation - InitialPopulation()) * dt * kOverpopulationDrain + 1;
  CurrentPopulation -= drained;
  chargeUpgrade += drained;
}

// Each level climbed or lost costs its own price; what the top or the bottom level is left with is settled in whole
// prices at once, so that no charge, however large, holds up the tick.
void ModelHead_LevelBuilding::SettleLevel() {
  // The price is looked up again after each climb: at level 1 a charge of 18 pays 5 and then 10,
  // and stops at level 3 with 3 left.
  while (chargeUpgrade >= curCostUpgrade() && level < _level.maximumBuildingLevel) {
    chargeUpgrade -= curCostUpgrade();
    ChangeLevel(+1);
    _level.UpdateStatsDoneUpgrades(playerID, *this);
  }
  chargeUpgrade = SpendWholeCosts(chargeUpgrade, curCostUpgrade());
  // The level being left sets the refund: -3 at level 3 becomes 12 at level 2. Charge falls below
  // zero through ClickLoss.
  while (chargeUpgrade < 0 && level > _level.minimumBuildingLevel) {
    chargeUpgrade += curCostUpgrade();
    ChangeLevel(-1);
  }
  chargeUpgrade = RepayWholeCosts(chargeUpgrade, curCostUpgrade());
}

void ModelHead_LevelBuilding::ChangeLevel(int step) {
  level += step;
  // The sprite is replaced before the event, so its receivers find level and picture in agreement.
  spriteBody = FrameOf(*spritesetLevels, level - 1);
  changedLevel.Dispatch(*this);
}

void ModelHead_LevelBuilding::Shoot() {
  const float cost = curCostEffect();
  // Kinds that do not shoot have a cost of 0, which would also keep the loop below from ending.
  if (cost <= 0) return;
  while (chargeAction >= cost) {
    const ModelHead_LevelUnit* victim = _level.KillNearestUnit(*this, CurrentRadiusEffect());
    if (!victim) {
      // A miss spends the charge too, so a tower cannot save up a volley. With nobody in range every shot left would
      // miss as well: they all go at once.
      chargeAction = SpendWholeCosts(chargeAction, cost);
      return;
    }
    // Armor makes a kill dearer, not less likely: at a cost of 0.3 an armor of 2 takes 0.6. The
    // charge may drop below zero, and later ticks must first make that up.
    chargeAction -= cost * victim->army.armor;
    shot.Dispatch(victim->position);
  }
}

// Commitments fade by one unit a second. They are raised when an army sets out for this building
// and when an enemy unit hits it.
void ModelHead_LevelBuilding::ForgetCommitments(float dt) {
  for (float& commitment : stupFactor) {
    if (commitment > 0) commitment -= dt;
  }
}

// Counts hostile sides, not neighbors: three neighbors of one enemy set the same bit and count as
// one. Sleeping sides pose no threat.
void ModelHead_LevelBuilding::CountThreats() {
  std::bitset<kPlayerSlots> threats;
  for (const Neighbor& neighbor : listOfNeighbors) {
    const ModelHead_LevelPlayer& owner = neighbor.self->currentPlayer();
    if (owner.ID != playerID && !owner.sleep) threats.set(static_cast<size_t>(owner.ID));
  }
  _underAttack = static_cast<int>(threats.count());
}

void ModelHead_LevelBuilding::Defence(ModelHead_LevelUnit& unit) {
  ModelHead_LevelArmy& army = unit.army;
  if (army.playerID == playerID) {
    CurrentPopulation += 1;
    return;
  }
  // A power of 2 against an armor of 2 takes one unit off the garrison.
  const float damage = army.power / curBuildingArmor();
  TakeDamage(damage);
  // The attacker's home remembers the damage its unit dealt, under the defender's ID.
  army.home.hateFactor[playerID] += damage;
  stupFactor[army.playerID] += 1;
  // Both reports must precede FallTo, which changes `playerID` and with it the side that counts as
  // the defender.
  _level.UpdateStatsUnits_Capture(unit, curArmyType(), army.playerID, 1);
  _level.UpdateStatsUnits_Defense(unit, curArmyType(), playerID, 1);
  // Limits the signal to one in two seconds, however many units arrive; Update runs the timer
  // down.
  if (timerBattle <= 0) {
    timerBattle = kFightSignalSeconds;
    fight.Dispatch();
  }
  if (CurrentPopulation + ReservePopulation <= 0) FallTo(army.playerID);
}

// The garrison bears the damage first and the reserve takes the overflow: 0.5 inside, 3 in reserve
// and a damage of 2 leave 0 and 1.5. The reserve may go negative, and FallTo turns that overkill
// into the captor's garrison.
void ModelHead_LevelBuilding::TakeDamage(float damage) {
  if (CurrentPopulation > 0) {
    CurrentPopulation -= damage;
  } else if (ReservePopulation > 0) {
    ReservePopulation -= damage;
  }
  if (CurrentPopulation < 0) {
    ReservePopulation += CurrentPopulation;
    CurrentPopulation = 0;
  }
}

void ModelHead_LevelBuilding::FallTo(int captorID) {
  // Reported first, since the counters and events need the old owner and the level at which the
  // building fell.
  _level.UpdateStatsLostBuildings(playerID, *this);
  _level.UpdateStatsCapturedBuildings(captorID, *this);
  level = 1;
  playerID = captorID;
  // The overkill becomes the new garrison.
  CurrentPopulation = std::abs(CurrentPopulation + ReservePopulation);
  ReservePopulation = 0;
  hateFactor.fill(0);
  // Must follow the new level and owner, because both choose the pictures and the color.
  UpdateSpriteset();
  _level.RemoveSelectedBuilding(*this);
}

void ModelHead_LevelBuilding::ClickHate() {
  hateFactor[_level.humanID] += 1;
  clickScale += kHatePulse;
}

void ModelHead_LevelBuilding::ClickGain() {
  const float dt = _level.deltaFrameTime;
  if (CurrentPopulation < InitialPopulation()) CurrentPopulation += dt;
  // Tested again after the gain, so the tap that fills the garrison already adds to the upgrade.
  if (CurrentPopulation >= InitialPopulation()) chargeUpgrade += dt;
  clickScale += kTapPulse;
}

void ModelHead_LevelBuilding::ClickLoss() {
  const float dt = _level.deltaFrameTime;
  if (CurrentPopulation > 0) CurrentPopulation -= dt;
  if (CurrentPopulation < 0) chargeUpgrade -= dt;
  clickScale -= kTapPulse;
}

void ModelHead_LevelBuilding::SetSelected(bool value) {
  // Sent while `selected` still holds the old value, and sent again if the building is already
  // selected.
  if (value) select.Dispatch();
  selected = value;
}

void ModelHead_LevelBuilding::UpdateSpriteset() {
  using Level = ModelBody_Level;
  // In the order of the Type enum, like kKinds; the generators must stay last for the comparison
  // with AncientGenerator below.
  static constexpr Level::ByKind<SpriteSet Level::*> kBodies = {
      &Level::spritesetBuildingFightersBarracks, &Level::spritesetBuildingFightersFortress,
      &Level::spritesetBuildingRunnersBarracks,  &Level::spritesetBuildingBerserksBarracks,
      &Level::spritesetBuildingFightersTower,    &Level::spritesetBuildingFightersBunker,
      &Level::spritesetBuildingAncientGenerator, &Level::spritesetBuildingSandGenerator,
      &Level::spritesetBuildingFireGenerator,    &Level::spritesetBuildingNorthernGenerator,
      &Level::spritesetBuildingSwampGenerator};
  static constexpr std::pair<SpriteSet Level::*, SpriteSet Level::*> kUnitsByArmyType[] = {
      {&Level::spritesetUnitFighter, &Level::spritesetUnitFighterLeader},
      {&Level::spritesetUnitRunner, &Level::spritesetUnitRunnerLeader},
      {&Level::spritesetUnitBerserk, &Level::spritesetUnitBerserkLeader}};

  const auto [normal, leader] = kUnitsByArmyType[static_cast<size_t>(curArmyType())];
  spritesetUnitNormal = &(_level.*normal);
  spritesetUnitLeader = &(_level.*leader);
  spritesetLevels = &(_level.*ForKind(kBodies, *this));
  if (type >= Type::AncientGenerator) {
    spritesetHead = &_level.spritesetGeneratorHead;
    spriteHead = FrameOf(*spritesetHead, 0);
  }
  spriteBody = FrameOf(*spritesetLevels, level - 1);
  color = _level.Color32Values[playerID];
}

// Half the garrison, rounded up: 7 sends 4 and keeps 3.
int ModelHead_LevelBuilding::ProjectedArmySize() const { return ToInt(std::ceil(CurrentPopulation * 0.5f)); }

// Changes the garrison; use ProjectedArmySize to ask without sending. The caller has to book the
// units as reserve, as the army's constructor does.
int ModelHead_LevelBuilding::GetArmyUnits() {
  const int units = ProjectedArmySize();
  CurrentPopulation -= static_cast<float>(units);
  return units;
}

// Limited by the room left: with 15 of 20 and a speed of 1, eight seconds bring 5. A building
// above its ceiling yields 0, and so does a tower, whose speed is 0.
int ModelHead_LevelBuilding::ProjectedGrowth(float time) const {
  if (InitialPopulation() < CurrentPopulation) return 0;
  return std::min(ToInt(InitialPopulation() - CurrentPopulation), ToInt(curBuildingSpeed() * time));
}

ModelHead_LevelArmy::Type ModelHead_LevelBuilding::curArmyType() const { return ForKind(_level.armyTypes, *this); }

// This and the five methods below multiply the table value by the present owner's skill, so a
// captured building changes strength at once.
float ModelHead_LevelBuilding::curArmySpeed() const {
  return ForLevel(_level.armySpeed, *this) * currentPlayer().UnitSpeed();
}

float ModelHead_LevelBuilding::curArmyArmor() const {
  return ForLevel(_level.armyArmor, *this) * currentPlayer().UnitArmor();
}

float ModelHead_LevelBuilding::curArmyPower() const {
  return ForLevel(_level.armyPower, *this) * currentPlayer().UnitPower();
}

float ModelHead_LevelBuilding::curBuildingArmor() const {
  return ForLevel(_level.buildingArmor, *this) * currentPlayer().BuildingArmor();
}

float ModelHead_LevelBuilding::curBuildingPower() const {
  return ForLevel(_level.buildingPower, *this) * currentPlayer().BuildingPower();
}

float ModelHead_LevelBuilding::curBuildingSpeed() const {
  return ForLevel(_level.buildingSpeed, *this) * currentPlayer().BuildingSpeed();
}

float ModelHead_LevelBuilding::InitialPopulation() const { return ForLevel(_level.InitialPopulation, *this); }
// The ceiling at the top level, whatever the level is now.
float ModelHead_LevelBuilding::MaximumPopulation() const { return ForKind(_level.InitialPopulation, *this).back(); }
float ModelHead_LevelBuilding::curCostUpgrade() const { return ForLevel(_level.costUpgrade, *this); }
float ModelHead_LevelBuilding::curCostEffect() const { return ForLevel(_level.costEffect, *this); }
float ModelHead_LevelBuilding::CurrentRadiusEffect() const { return ForLevel(_level.radiusEffect, *this); }
float ModelHead_LevelBuilding::RatingForAttack() const { return ForKind(_level.ratingForAttack, *this); }
float ModelHead_LevelBuilding::RatingForProtect() const { return ForKind(_level.ratingForProtect, *this); }
float ModelHead_LevelBuilding::RatingForSupport() const { return ForKind(_level.ratingForSupport, *this); }
float ModelHead_LevelBuilding::RatingForUpgrade() const { return ForKind(_level.ratingForUpgrade, *this); }
float ModelHead_LevelBuilding::RatingForCapture() const { return ForKind(_level.ratingForCapture, *this); }
bool ModelHead_LevelBuilding::isHumanBuilding() const { return _level.IsHuman(playerID); }
// Looked up by `playerID` on each call, so it follows a capture; a reference kept across FallTo
// would still name the old owner.
ModelHead_LevelPlayer& ModelHead_LevelBuilding::currentPlayer() const { return _level.Player(playerID); }

}  // namespace Kelvane::Zelt
