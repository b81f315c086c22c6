// One of a battle's five sides: its skills, energies, sums and statistics, and the computer that may play it.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/LevelRoute.h"
#include "engine/ModelHead_LevelObject.h"

namespace Kelvane::Zelt {

/// Slot 0 is the neutral owner, slots 1 to 4 are the factions.
inline constexpr int kPlayerSlots = 5;
inline constexpr int kNeutralID = 0;

class ModelHead_LevelPlayer final : public ModelHead_LevelObject {
 public:
  enum class Policy { Demolition, Aggression, Escalation, Protection };

  /// What one building can contribute to an assault.
  struct IndexSourceRaiting {
    float survivalRate = 0;
    float localProjDamage = 0;
    float localCasualties = 0;
    float index = 0;
    ModelHead_LevelBuilding* source = nullptr;
    const LevelRoute* route = nullptr;

    float Index() const { return index; }
  };

  /// What an assault on one building promises, and who would take part.
  struct IndexTargetRaiting {
    bool viableTarget = false;
    float finalProfit = 0;
    float profitDamage = 0;  ///< The damage that arrives, over the damage needed.
    ModelHead_LevelBuilding* target = nullptr;
    std::vector<IndexSourceRaiting> sources;

    float Index() const { return finalProfit; }
  };

  /// What a transfer between two of the side's own buildings promises.
  struct IndexSupportRating {
    float survivalRate = 0;
    float profitSupport = 0;
    const LevelRoute* route = nullptr;

    float Index() const { return profitSupport; }
  };

  using Buildings = std::vector<ModelHead_LevelBuilding*>;
  /// Seconds to wait after an action, by the level's AI mode.
  using Timeouts = std::array<float, 5>;

  explicit ModelHead_LevelPlayer(ModelBody_Level& level);

  /// Charges the energies and, when the computer plays this side, thinks.
  void SyncUpdate() override;
  void AIDoThink();

  // A move tries the checks in an order drawn for its policy and returns the seconds to wait.
  float DemolitionMove();
  float AggressionMove();
  float EscalationMove();
  float ProtectionMove();

  // A check returns its timeout when it has acted, else 0.
  float CheckAssault();
  /// Gathers units in the building best placed against bestTarget.
  float CheckRegroup();
  float CheckSupport();
  float CheckUpgrade();

  /// What will be left of the population after the expected arrivals.
  static float GetSumPopulation(const ModelHead_LevelBuilding& building, bool withSupport);
  /// The population that the building should keep.
  static float GetMinPopulation(const ModelHead_LevelBuilding& building, bool checkUnderAttack);

  // Best first. NaN ranks below every number, and equals keep their order.
  static void SortByIndexForAttack(Buildings& list);
  static void SortByIndexForSupport(Buildings& list);
  static void SortByIndexForUpgrade(Buildings& list);
  static void SortByIndexForProtect(Buildings& list);
  static void SortByIndexForTarget(std::vector<IndexTargetRaiting>& list);
  static void SortByIndexForSource(std::vector<IndexSourceRaiting>& list);
  static void SortByIndexForSupport(std::vector<IndexSupportRating>& list);

  // Places to hook a trace of the computer's reasoning; silent.
  void Log(std::string_view) const {}
  void LogA(std::string_view) const {}

  float AssaultTimeout() const { return TimeoutOf(AssaultTimeouts); }
  float SupportTimeout() const { return TimeoutOf(SupportTimeouts); }
  float UpgradeTimeout() const { return TimeoutOf(UpgradeTimeouts); }
  float RegroupTimeout() const { return TimeoutOf(RegroupTimeouts); }

  float UnitArmor() const { return UnitArmorBasic * UnitArmorExtra; }
  float UnitPower() const { return UnitPowerBasic * UnitPowerExtra; }
  float UnitSpeed() const { return UnitSpeedBasic * UnitSpeedExtra; }
  float BuildingArmor() const { return BuildingArmorBasic * BuildingArmorExtra; }
  float BuildingPower() const { return BuildingPowerBasic * BuildingPowerExtra; }
  float BuildingSpeed() const { return BuildingSpeedBasic * BuildingSpeedExtra; }

  int ID = 0;
  bool dead = false;   ///< It has once been without a building; that is final.
  bool sleep = false;  ///< It neither thinks, nor upgrades, nor threatens anybody.
  bool AI = true;      ///< The computer plays it.

  float extraSkillEnergy = 0;  ///< 0 to 1.
  float magicSkillEnergy = 0;

  // Multipliers, written by the tick from the level's skill slots.
  float UnitArmorBasic = 1, UnitPowerBasic = 1, UnitSpeedBasic = 1;
  float BuildingArmorBasic = 1, BuildingPowerBasic = 1, BuildingSpeedBasic = 1;
  float UnitArmorExtra = 1, UnitPowerExtra = 1, UnitSpeedExtra = 1;
  float BuildingArmorExtra = 1, BuildingPowerExtra = 1, BuildingSpeedExtra = 1;

  // Sums over its buildings, rebuilt by every tick.
  float currentCapability = 0;
  float currentPopulation = 0;
  float InitialPopulation = 0;
  float maximumPopulation = 0;
  float minBuildingLevel = 1, midBuildingLevel = 1, maxBuildingLevel = 1;
  bool isUnderAttack = false;

  // The computer's state of mind.
  Timeouts AssaultTimeouts{21, 18, 15, 12, 9};
  Timeouts SupportTimeouts{11.5f, 9, 6.5f, 14, 1.5f};
  Timeouts UpgradeTimeouts = SupportTimeouts;
  Timeouts RegroupTimeouts = SupportTimeouts;
  float timeOut;  ///< Seconds until it acts again.
  float percentPopulation = 0;
  Policy currentPolicy = Policy::Escalation;
  std::optional<IndexTargetRaiting> bestTarget;

  // Statistics of the whole battle. Defense is at its own buildings, Capture at foreign ones, Crusade on the road.
  int counterKilledUnits_All = 0;
  int counterKilledUnits_Defense = 0, counterKilledUnits_Capture = 0, counterKilledUnits_Crusade = 0;
  int counterKilledUnits_Normal = 0, counterKilledUnits_Speedy = 0, counterKilledUnits_Strong = 0;

  int counterLostUnits_All = 0;
  int counterLostUnits_Defense = 0, counterLostUnits_Capture = 0, counterLostUnits_Crusade = 0;
  int counterLostUnits_Normal = 0, counterLostUnits_Speedy = 0, counterLostUnits_Strong = 0;

  int counterDoneUpgrades_All = 0;
  int counterDoneUpgrades_Level2 = 0, counterDoneUpgrades_Level3 = 0;
  int counterDoneUpgrades_Level4 = 0, counterDoneUpgrades_Level5 = 0;

  int counterLostBuildings_All = 0;
  int counterLostBuildings_Casarm = 0, counterLostBuildings_Castle = 0, counterLostBuildings_Cannon = 0;
  int counterLostBuildings_Smithy = 0, counterLostBuildings_Stable = 0;
  int counterLostBuildings_Level1 = 0, counterLostBuildings_Level2 = 0, counterLostBuildings_Level3 = 0;
  int counterLostBuildings_Level4 = 0, counterLostBuildings_Level5 = 0;

  int counterCapturedBuildings_All = 0;
  int counterCapturedBuildings_Casarm = 0, counterCapturedBuildings_Castle = 0, counterCapturedBuildings_Cannon = 0;
  int counterCapturedBuildings_Smithy = 0, counterCapturedBuildings_Stable = 0;
  int counterCapturedBuildings_Level1 = 0, counterCapturedBuildings_Level2 = 0, counterCapturedBuildings_Level3 = 0;
  int counterCapturedBuildings_Level4 = 0, counterCapturedBuildings_Level5 = 0;

 private:
  using Check = float (ModelHead_LevelPlayer::*)();

  float TimeoutOf(const Timeouts& timeouts) const;
  Policy ChoosePolicy() const;
  float MakeMove();
  float TryInOrder(std::initializer_list<Check> checks);

  template <typename Test>
  Buildings OwnBuildings(Test test) const;
  std::optional<IndexTargetRaiting> RateTarget(ModelHead_LevelBuilding& target, const Buildings& sources) const;
  float Attraction(const ModelHead_LevelBuilding& target, float profitDamage) const;
  float MinimumProfit() const;
  ModelHead_LevelBuilding* ChooseGatheringPoint(const Buildings& members) const;
  Buildings UpgradeReceivers() const;
  float LaunchBest(std::vector<IndexSupportRating> transfers, float timeout);
};

}  // namespace Kelvane::Zelt
