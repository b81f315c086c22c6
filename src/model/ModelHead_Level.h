// A level's record: its place on the campaign map, its danger, its rewards and the stars won there.
#pragma once

#include "model/Common.h"
#include "platform/core/Math.h"

namespace Kelvane::Vesk {

class ModelHead_Level final : public ScoredHead<ModelHead_Level>, public Progress {
 public:
  /// From Done0 on: the most stars won.
  enum class StateType { Hidden = -3, Locked, Opened, Done0, Done1, Done2, Done3, Done4, Done5 };
  enum class AIMode { Simple = 1, Normal, Expert, Brutal, Unreal };
  enum class DangerLevel { Easiest = 1, Easy, Normal, Hard, Hardest };

  static constexpr int kMaxStars = 5;

  /// The titles of one star up to five.
  static inline std::string String_Level_Difficulty1;
  static inline std::string String_Level_Difficulty2;
  static inline std::string String_Level_Difficulty3;
  static inline std::string String_Level_Difficulty4;
  static inline std::string String_Level_Difficulty5;
  static inline std::string String_Level_StatusOpen;
  static inline std::string String_Level_StatusDone;
  static inline std::string Format_Level_Header;
  static inline std::string Format_Level_Status;
  static inline std::string Format_Level_Reward;
  /// Called by the campaign host when it loads.
  static void LookUpSharedTexts();

  ModelHead_Level() : Progress(state, kMaxStars) {}

  [[nodiscard]] float GetPlayerSkillBaseValue() const;
  [[nodiscard]] float GetEnemy0SkillBaseValue() const;
  /// How much stronger the enemy is than a player with that mean basic skill.
  [[nodiscard]] float GetDeltaSkillValue(float playerSkillValue) const;
  [[nodiscard]] DangerLevel GetDangerLevel(float playerSkillValue) const;
  /// The picture on the level's button: the stars won, or else the danger.
  [[nodiscard]] std::string GetSpriteStateName(float playerSkillValue) const;
  static std::string GetStateTitle(int stateType);

  // The enemy's skill comes from the campaign's data as any int, so each reward stops at the limits of one.
  [[nodiscard]] int GetVictoryRewardCoins() const { return SaturatingMul(2, GetDrawRewardCoins()); }
  [[nodiscard]] int GetVictoryRewardStars() const { return 1; }
  [[nodiscard]] int GetDrawRewardCoins() const { return SaturatingMul(2, GetDefeatRewardCoins()); }
  [[nodiscard]] int GetDrawRewardStars() const { return 0; }
  [[nodiscard]] int GetDefeatRewardCoins() const { return SaturatingAdd(SaturatingMul(2, enemy0Skill), 25); }
  [[nodiscard]] int GetDefeatRewardStars() const { return 0; }
  /// For the stars of a victory that are new. Ask before raising the state.
  [[nodiscard]] int GetBestTimeBonusCoins(int stateId) const {
    return SaturatingMul(GetBestTimeBonusStars(stateId), GetVictoryRewardCoins());
  }
  [[nodiscard]] int GetBestTimeBonusStars(int stateId) const;
  /// For the place, 1 to 4, after a draw.
  [[nodiscard]] int GetPlaceBonusCoins(int placeId) const { return SaturatingMul(GetDrawRewardCoins(), 4 - placeId); }
  [[nodiscard]] int GetPlaceBonusStars(int /*placeId*/) const { return 0; }
  [[nodiscard]] int GetCostChargeExtraEnergyStars() const { return 3; }
  [[nodiscard]] int GetCostChargeMagicEnergyStars() const { return 6; }

  /// A StateType.
  VeskFieldInt state;

  int id = 0;
  int playerSkill = 0;
  int enemy0Skill = 0;
  /// The seconds under which a victory earns each star.
  int bestTime1 = 600;
  int bestTime2 = 675;
  int bestTime3 = 750;
  int bestTime4 = 825;
  int bestTime5 = 900;
  std::string region;
  /// The IDs of the levels that a victory here opens.
  std::vector<int> neighbors;
  /// Set when the fifth character of the name is '1'.
  bool FlipH = false;
  bool FlipV = false;
  /// On the campaign map.
  Vec2 Position{};

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

}  // namespace Kelvane::Vesk
