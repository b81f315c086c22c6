// A faction's upgradeable skills: basic, extra and magic.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

/// Everything about a skill that doesn't depend on its class.
class IModelSkill : public IModelItem, public Progress {
 public:
  enum class StateType { Hidden = -3, Locked, Opened, Level0, Level1, Level2, Level3, Level4, Level5 };

  static constexpr int kMaxLevel = 5;

  /// Grows evenly from level 0 to level 5, and is flat outside them.
  [[nodiscard]] float GetValue(int atLevel) const;
  [[nodiscard]] float CurrValue() const { return GetValue(level.Value()); }
  [[nodiscard]] float NextValue() const { return GetValue(NextLevel()); }

  /// In seconds, growing like the value; 0 for a basic skill.
  [[nodiscard]] float GetDuration(int atLevel) const;
  [[nodiscard]] float CurrDuration() const { return GetDuration(level.Value()); }
  [[nodiscard]] float NextDuration() const { return GetDuration(NextLevel()); }

  /// The price of a level. Coins are asked once the skill is opened, and stars once it is started.
  [[nodiscard]] int GetUpgradeCostInCoins(int ofLevel) const;
  [[nodiscard]] int GetUpgradeCostInStars(int ofLevel) const;
  [[nodiscard]] int UpgradeCostInCoins() const { return GetUpgradeCostInCoins(NextLevel()); }
  [[nodiscard]] int UpgradeCostInStars() const { return GetUpgradeCostInStars(NextLevel()); }

  [[nodiscard]] std::string ValueText() const { return ValueTextAt(level.Value()); }
  [[nodiscard]] std::string CurrentAndNextValueText() const;
  [[nodiscard]] std::string MaximumValueText() const;
  [[nodiscard]] std::string RaiseForCoinsText() const;
  [[nodiscard]] std::string RaiseForStarsText() const;

  /// Both ignore an amount of 0 or less.
  void IncExp(int incExp);
  void IncLevel(int incLevel);

  // Skills gain no experience in play, so their curve is flat.
  static int GetTargetExp(int ofLevel) { return ofLevel >= 0 && ofLevel <= kMaxLevel ? 1 : 0; }
  [[nodiscard]] int PrevTargetExp() const { return GetTargetExp(level.Value()); }
  [[nodiscard]] int NextTargetExp() const { return GetTargetExp(NextLevel()); }
  static float GetProgressLevel(int atLevel) { return atLevel >= kMaxLevel ? 1.0f : 0.0f; }

  VeskFieldInt exp;
  /// The progress state.
  VeskFieldInt level;

  std::string HeaderText;
  std::string DescriptionText;
  std::string IconSpriteName;
  std::string OwnerName;

 protected:
  /// From level 0 to level 5.
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
  };
  static constexpr Range kTimedDuration{30.0f, 60.0f};

  /// The text formats that the skills of one class share.
  struct Formats {
    static Formats LookUp(std::string_view type);

    std::string Value;
    std::string CurrentAndNextValue;
    std::string MaximumValue;
    std::string RaiseForCurrency;
  };

  IModelSkill(std::string_view type, const Formats& formats, Range value, Range duration)
      : IModelItem(type), Progress(level, kMaxLevel), _formats(formats), _value(value), _duration(duration) {}

  void OnLoad(IModelHost* parent, const Json& node) override;

 private:
  [[nodiscard]] int NextLevel() const;
  [[nodiscard]] std::string ValueTextAt(int atLevel) const;

  const Formats& _formats;
  Range _value;
  Range _duration;
  /// The price tier, 1 to 6; any other makes the skill free.
  int _defaultPrice = 1;
};

template <class TMODELFOOTSKILL>
class ModelFoot_Skill : public IModelSkill {
 public:
  /// Called by the faction host when it loads.
  static void LookUpFormats() { _sharedFormats = Formats::LookUp(ModelTypeOf<TMODELFOOTSKILL>()); }

 protected:
  ModelFoot_Skill(Range value, Range duration)
      : IModelSkill(ModelTypeOf<TMODELFOOTSKILL>(), _sharedFormats, value, duration) {}

  static inline Formats _sharedFormats;
};

/// A lasting multiplier of one unit or building statistic.
class ModelFoot_BasicSkill final : public ModelFoot_Skill<ModelFoot_BasicSkill> {
 public:
  static inline const std::string& Format_BasicSkill_Value = _sharedFormats.Value;
  static inline const std::string& Format_BasicSkill_CurrentAndNextValue = _sharedFormats.CurrentAndNextValue;
  static inline const std::string& Format_BasicSkill_MaximumValue = _sharedFormats.MaximumValue;
  static inline const std::string& Format_BasicSkill_RaiseForCurrency = _sharedFormats.RaiseForCurrency;

  ModelFoot_BasicSkill() : ModelFoot_Skill({1.0f, 1.5f}, {}) {}
};

/// Strengthens the player's side, or weakens the others, for a while.
class ModelFoot_ExtraSkill final : public ModelFoot_Skill<ModelFoot_ExtraSkill> {
 public:
  static inline const std::string& Format_ExtraSkill_Value = _sharedFormats.Value;
  static inline const std::string& Format_ExtraSkill_CurrentAndNextValue = _sharedFormats.CurrentAndNextValue;
  static inline const std::string& Format_ExtraSkill_MaximumValue = _sharedFormats.MaximumValue;
  static inline const std::string& Format_ExtraSkill_RaiseForCurrency = _sharedFormats.RaiseForCurrency;

  ModelFoot_ExtraSkill() : ModelFoot_Skill({1.5f, 2.0f}, kTimedDuration) {}
};

/// A spell that strikes marching enemies for a while.
class ModelFoot_MagicSkill final : public ModelFoot_Skill<ModelFoot_MagicSkill> {
 public:
  static inline const std::string& Format_MagicSkill_Value = _sharedFormats.Value;
  static inline const std::string& Format_MagicSkill_CurrentAndNextValue = _sharedFormats.CurrentAndNextValue;
  static inline const std::string& Format_MagicSkill_MaximumValue = _sharedFormats.MaximumValue;
  static inline const std::string& Format_MagicSkill_RaiseForCurrency = _sharedFormats.RaiseForCurrency;

  ModelFoot_MagicSkill() : ModelFoot_Skill({1.0f, 2.0f}, kTimedDuration) {}
};

}  // namespace Kelvane::Vesk
