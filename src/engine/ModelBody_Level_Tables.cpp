// The parameters of the building kinds.
#include "engine/ModelBody_Level.h"

namespace Kelvane::Zelt {
namespace {

using ArmyType = ModelHead_LevelArmy::Type;
using ByLevel = std::array<float, kBuildingLevels>;

// Spells out five levels. If kBuildingLevels grew, the added levels would silently be 0.
constexpr ByLevel AtEveryLevel(float value) { return {value, value, value, value, value}; }

// Index 0 is level 1. This is the ceiling for growth, not a starting garrison: Grow stops there
// and DrainOverpopulation removes what lies above.
constexpr ByLevel kPopulation = {10, 20, 30, 40, 50};
// The price of leaving each level upward. Climbing from 1 to 5 takes 5 + 10 + 15 + 20 = 50; the
// last entry is what SettleLevel charges at the top.
constexpr ByLevel kUpgradeCost = {5, 10, 15, 20, 25};
constexpr ByLevel kTowerRadius = {110, 120, 130, 140, 150};

struct Ratings {
  float attack, protect, support, upgrade, capture;
};

/// The defaults are a town's.
struct Kind {
  Ratings ratings = {2, 1, 1.6f, 1, 1};
  ArmyType army = ArmyType::Normal;
  float armyPower = 1;
  float armySpeed = 1;
  float armor = 1;
  ByLevel shotCost{};  ///< A kind that shoots is a tower and does not grow.
};

constexpr Kind kTown;
constexpr Kind kFort{.ratings = {2, 2, 1.8f, 1.4f, 1.8f}, .armor = 2};
constexpr Kind kStable{.ratings = {2.5f, 1.6f, 2, 1.6f, 2.2f}, .army = ArmyType::Runner, .armySpeed = 2};
constexpr Kind kForge{.ratings = {2.5f, 1.8f, 1, 1.8f, 2.4f}, .army = ArmyType::Strong, .armyPower = 2};
// Shots get cheaper with the level. A charge of 0.5 buys one kill at level 1 and two at level 5,
// against an armor of 1.
constexpr Kind kCannon{.ratings = {1, 2.2f, 1, 2, 1.6f}, .shotCost = {0.3f, 0.275f, 0.25f, 0.225f, 0.2f}};
constexpr Kind kOutpost{.ratings = {1, 2.2f, 1, 2, 1.5f}, .shotCost = AtEveryLevel(64)};
constexpr Kind kGenerator = kTown;

// Indexed by the building's type, so the order must match that enum and the sprite table in
// UpdateSpriteset.
constexpr ModelBody_Level::ByKind<Kind> kKinds = {kTown,      kFort,      kStable,    kForge,     kCannon,   kOutpost,
                                                  kGenerator, kGenerator, kGenerator, kGenerator, kGenerator};

}  // namespace

void ModelBody_Level::InitBuildingsParams() {
  for (size_t type = 0; type < kKinds.size(); ++type) {
    const Kind& kind = kKinds[type];
    // The cost at level 1 decides for all levels, so a tower needs a positive first entry.
    const bool isTower = kind.shotCost.front() > 0;
    armyTypes[type] = kind.army;
    ratingForAttack[type] = kind.ratings.attack;
    ratingForProtect[type] = kind.ratings.protect;
    ratingForSupport[type] = kind.ratings.support;
    ratingForUpgrade[type] = kind.ratings.upgrade;
    ratingForCapture[type] = kind.ratings.capture;
    InitialPopulation[type] = kPopulation;
    costUpgrade[type] = kUpgradeCost;
    radiusEffect[type] = isTower ? kTowerRadius : ByLevel{};
    costEffect[type] = kind.shotCost;
    armyArmor[type] = AtEveryLevel(1);
    armyPower[type] = AtEveryLevel(kind.armyPower);
    armySpeed[type] = AtEveryLevel(kind.armySpeed);
    buildingArmor[type] = AtEveryLevel(kind.armor);
    // Power and speed exclude each other: a tower charges shots but neither grows nor gains
    // upgrade charge over time, and the other kinds do the reverse.
    buildingPower[type] = AtEveryLevel(isTower ? 1 : 0);
    buildingSpeed[type] = AtEveryLevel(isTower ? 0 : 1);
  }
}

}  // namespace Kelvane::Zelt
