// A faction's record: its experience, its battle counts and its colour.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

class ModelHead_Faction final : public ScoredHead<ModelHead_Faction>, public Progress {
 public:
  enum class StateType { Hidden = -3, Locked, Opened, Level0, Level1, Level50 = 50 };

  // clang-format off
  enum class Enum_BasicSkills { UnitArmor, UnitPower, UnitSpeed, BuildingArmor, BuildingPower, BuildingSpeed, Count };
  enum class Enum_ExtraSkills {
    UnitArmorGain, UnitPowerGain, UnitSpeedGain, BuildingArmorGain, BuildingPowerGain, BuildingSpeedGain,
    UnitArmorLoss, UnitPowerLoss, UnitSpeedLoss, BuildingArmorLoss, BuildingPowerLoss, BuildingSpeedLoss,
    Count,
  };
  enum class Enum_MagicSkills {
    FireBall, FireAura, FireWave,
    FrostBall, FrostAura, FrostWave,
    LightBall, LightAura, LightWave,
    LightningBall, LightningAura, LightningWave,
    VeskBall, VeskAura, VeskWave,
    Count,
  };
  // clang-format on

  static constexpr int kMaxLevel = 50;
  /// The colour of a faction whose data names none that the game has.
  static constexpr std::string_view kLastColorName = "Gray";
  static inline std::string Format_Faction_Header;
  static inline std::string Format_Faction_Description;

  ModelHead_Faction() : Progress(level, kMaxLevel) {}

  /// The experience at which a level is reached; 0 outside the levels 0 to 50.
  static int GetTargetExp(int level);
  [[nodiscard]] int PrevTargetExp() const { return GetTargetExp(level.Value()); }
  [[nodiscard]] int NextTargetExp() const;
  /// How far the faction is on the way to its next level, from 0 to 1. Pass its current level.
  [[nodiscard]] float GetProgressLevel(int currentLevel) const;

  /// Adds experience and every level that it reaches.
  void IncExp(int incExp);
  /// Adds levels and sets the experience to match.
  void IncLevel(int incLevel);

  VeskFieldInt victoryCount;
  VeskFieldInt drawCount;
  VeskFieldInt defeatCount;
  VeskFieldInt exp;
  /// Both the progress state and, from 0 on, the experience level.
  VeskFieldInt level;
  /// Names one of the game's colours. Read the colour through ModelBody_Game::ColorOf, which knows what stands in.
  VeskFieldString colorName;
  /// The colour that the data gives the faction.
  std::string defaultColorName{kLastColorName};

  std::string HeaderText;
  std::string DescriptionText;
  std::string Icon1xSpriteName;
  std::string Icon3dSpriteName;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

}  // namespace Kelvane::Vesk
