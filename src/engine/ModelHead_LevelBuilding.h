// A building: it raises units, upgrades itself, shoots if it is a tower, and changes hands when its garrison is spent.
#pragma once

#include <array>
#include <vector>

#include "engine/LevelRoute.h"
#include "engine/ModelHead_LevelArmy.h"
#include "engine/ModelHead_LevelPlayer.h"
#include "platform/core/Signal.h"

namespace Kelvane::Zelt {

class ModelHead_LevelBuilding final : public ModelHead_LevelObject {
 public:
  /// Cannon and Outpost are the towers. The generators are towns with a look of their own.
  enum class Type {
    Town,
    Fort,
    Stable,
    Forge,
    Cannon,
    Outpost,
    AncientGenerator,
    SandGenerator,
    FireGenerator,
    NorthernGenerator,
    SwampGenerator,
    Count
  };
  enum class Prefs { CurrentPlayerID, CurrentLevel, CurrentPopulation, ReservePopulation, ChargeUpgrade, ChargeAction };

  using Route = LevelRoute;
  using Zone = LevelZone;
  using Neighbor = LevelNeighbor;

  using ModelHead_LevelObject::ModelHead_LevelObject;

  void Update() override;
  void SyncUpdate() override;
  /// Takes in an arriving unit: a reinforcement, or a hit that may capture the building.
  void Defence(ModelHead_LevelUnit& unit);
  /// Chooses the sprites for the kind and level, and the owner's colour.
  void UpdateSpriteset();

  // The human's taps while the computer plays his side: on a neutral building, on his own, on an enemy's.
  void ClickHate();
  void ClickGain();
  void ClickLoss();

  bool Selected() const { return selected; }
  /// Dispatches `select` before it sets the flag. The level's selection operations keep its list in step.
  void SetSelected(bool value);

  /// Rates every route to `target` and returns the one with the fewest casualties, or none.
  Route* GetRoute(const ModelHead_LevelBuilding& target, bool ignoreAvailable);
  /// Adds this tower's zone to a route that crosses its widest range.
  void CheckZone(Route& route);

  // The table values for the kind and level, under the owner's skills. Nothing is cached.
  ModelHead_LevelArmy::Type curArmyType() const;
  float curArmySpeed() const;
  float curArmyArmor() const;
  float curArmyPower() const;
  float curBuildingArmor() const;
  float curBuildingPower() const;
  float curBuildingSpeed() const;
  /// The population that it grows to at its level.
  float InitialPopulation() const;
  float MaximumPopulation() const;
  float curCostUpgrade() const;
  /// The charge of one shot; above 0 only for towers.
  float curCostEffect() const;
  float CurrentRadiusEffect() const;
  float RatingForAttack() const;
  float RatingForProtect() const;
  float RatingForSupport() const;
  float RatingForUpgrade() const;
  float RatingForCapture() const;

  float progressUpgradeValue() const { return chargeUpgrade / curCostUpgrade(); }
  float progressEffectValue() const { return curCostEffect() > 0 ? chargeAction / curCostEffect() : 0; }
  float RatioPopulation() const { return CurrentPopulation / InitialPopulation(); }
  float NeedDamageToCapture() const { return CurrentPopulation * curBuildingArmor(); }
  float ExistsDamageToCapture() const { return (attackPower - supportPower) / curBuildingArmor(); }
  /// The size of an army launched now.
  int ProjectedArmySize() const;
  /// Takes that many units out of the population.
  int GetArmyUnits();
  float ProjectedArmyDamage() const { return curArmyPower() * static_cast<float>(ProjectedArmySize()); }
  int ProjectedGrowth(float time) const;
  float IndexForSupport() const { return (CurrentPopulation + 1) / Pressure() * RatingForSupport(); }
  float IndexForAttack() const { return (CurrentPopulation + 1) / Pressure() * RatingForAttack(); }
  float IndexForProtect() const { return Pressure() / (CurrentPopulation + 1) * RatingForProtect(); }
  float IndexForUpgrade() const { return RatioPopulation() / static_cast<float>(level) * RatingForUpgrade(); }
  bool isUnderAttack() const { return _underAttack > 0; }
  bool isHumanBuilding() const;
  ModelHead_LevelPlayer& currentPlayer() const;

  Signal<ModelHead_LevelBuilding&> changedState;  ///< At the end of every tick.
  Signal<ModelHead_LevelBuilding&> changedLevel;  ///< Up or down, but not on a capture.
  Signal<Vec2> shot;                              ///< Where this tower has just killed a unit.
  Signal<> fight;                                 ///< An enemy has hit it; at most once in two seconds.
  Signal<> select;
  Signal<> attack;  ///< An army is leaving.

  Type type = Type::Town;
  int ID = -1;  ///< Its index in the level's buildings.
  int nodeID = -1;
  int playerID = 0;
  int level = 1;
  float CurrentPopulation = 0;
  float ReservePopulation = 0;                   ///< Units of launched armies that have not left yet.
  std::array<float, kPlayerSlots> hateFactor{};  ///< Each player's grudge against it.
  std::array<float, kPlayerSlots> stupFactor{};  ///< What each player has lately sent against it.
  float chargeUpgrade = 0;
  float chargeAction = 0;
  float timerBattle = 0;
  bool selected = false;
  bool Targeted = false;
  int _underAttack = 0;    ///< How many awake foreign sides own a neighbour.
  float supportPower = 0;  ///< Reinforcements expected from the armies on their way.
  float attackPower = 0;   ///< Damage expected from them.

  // The level's sets, chosen by UpdateSpriteset. Only a generator has a head.
  const SpriteSet* spritesetLevels = nullptr;
  const SpriteSet* spritesetHead = nullptr;
  const SpriteSet* spritesetUnitNormal = nullptr;
  const SpriteSet* spritesetUnitLeader = nullptr;

  std::vector<std::vector<Route>> listOfRoutes;  ///< By the target's ID.
  std::vector<Neighbor> listOfNeighbors;

 private:
  float Pressure() const { return attackPower / curBuildingArmor() - supportPower + 1; }

  void Grow(float dt);
  void ChargeUpgrade(float dt);
  void ChargeTower(float dt);
  void DrainOverpopulation(float dt);
  void SettleLevel();
  void ChangeLevel(int step);
  void Shoot();
  void ForgetCommitments(float dt);
  void CountThreats();
  void TakeDamage(float damage);
  void FallTo(int captorID);
  int ExpectedCasualties(const Route& route, float spawnTime, float speed) const;

  HeadAnimation _head;
};

}  // namespace Kelvane::Zelt
