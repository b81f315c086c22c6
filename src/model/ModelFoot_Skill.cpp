/*
 * Derives a skill's strength, duration, prices and texts from its level, and loads its record. The
 * "next" texts and prices go through NextLevel, and the texts fill formats held by reference and
 * shared by a skill class, so those must be looked up before a text is built.
 */
#include "model/ModelFoot_Skill.h"

#include <fmt/format.h>

#include "framework/util/VeskTools.h"
#include "platform/core/Math.h"

namespace Kelvane::Vesk {

namespace {

/// What level 0 costs in the price tiers 1 to 6. Each further level costs that much more.
constexpr std::array kCoinsByTier = {600, 1200, 1800, 1000, 2000, 3000};

bool IsPriced(int tier) { return tier >= 1 && tier <= std::ssize(kCoinsByTier); }

// The 1.0 makes this floating-point arithmetic, so neither the sum nor the product can overflow an
// int. A step of 600 at level 2 costs 600 * 3 = 1800.
int PriceOfLevel(int step, int level) { return ToInt(step * (level + 1.0)); }

float ShareOfLevels(int level) { return static_cast<float>(level) / IModelSkill::kMaxLevel; }

}  // namespace

IModelSkill::Formats IModelSkill::Formats::LookUp(std::string_view type) {
  // Only the value format depends on the skill class; the other three keys are the same for all.
  return {Localized(fmt::format("Format_{}_Value", type)), Localized("Format_Common_CurrentAndNextValue"),
          Localized("Format_Skill_MaximumValue"), Localized("Format_Skill_RaiseForCurrency")};
}

// An opened skill stands at -1, so its next level is 0, the first one priced. There is no cap at
// kMaxLevel.
int IModelSkill::NextLevel() const { return SaturatingAdd(level.Value(), 1); }

// For a range of 1.0 to 1.5, level 2 is a share of 0.4 and gives 1.2.
float IModelSkill::GetValue(int atLevel) const { return Lerp(_value.min, _value.max, ShareOfLevels(atLevel)); }

float IModelSkill::GetDuration(int atLevel) const { return Lerp(_duration.min, _duration.max, ShareOfLevels(atLevel)); }

int IModelSkill::GetUpgradeCostInCoins(int ofLevel) const {
  // IsPriced must hold before the table is indexed. Tier 4 reads entry 3, so level 2 costs 1000 *
  // 3 = 3000.
  return IsOpened() && IsPriced(_defaultPrice) ? PriceOfLevel(kCoinsByTier[_defaultPrice - 1], ofLevel) : 0;
}

int IModelSkill::GetUpgradeCostInStars(int ofLevel) const {
  // The tier itself is the step in stars: tier 4 asks 12 for level 2.
  return IsStarted() && IsPriced(_defaultPrice) ? PriceOfLevel(_defaultPrice, ofLevel) : 0;
}

std::string IModelSkill::ValueTextAt(int atLevel) const {
  // An untimed skill has a maximum of exactly 0, set and never computed, so the comparison is
  // exact. Its format gets no duration.
  if (_duration.max == 0.0f) return VeskTools::TryFormat(_formats.Value, "-", GetValue(atLevel));
  return VeskTools::TryFormat(_formats.Value, "-", GetValue(atLevel), GetDuration(atLevel));
}

std::string IModelSkill::CurrentAndNextValueText() const {
  return VeskTools::TryFormat(_formats.CurrentAndNextValue, ValueText(), ValueTextAt(NextLevel()));
}

std::string IModelSkill::MaximumValueText() const {
  return VeskTools::TryFormat(_formats.MaximumValue, ValueTextAt(kMaxLevel));
}

std::string IModelSkill::RaiseForCoinsText() const {
  return VeskTools::TryFormat(_formats.RaiseForCurrency, UpgradeCostInCoins(), "[Currency_Coins]");
}

std::string IModelSkill::RaiseForStarsText() const {
  return VeskTools::TryFormat(_formats.RaiseForCurrency, UpgradeCostInStars(), "[Currency_Stars]");
}

void IModelSkill::IncExp(int incExp) {
  if (incExp > 0) exp.IncValue(incExp);
}

void IModelSkill::IncLevel(int incLevel) {
  if (incLevel > 0) level.IncValue(incLevel);
}

void IModelSkill::OnLoad(IModelHost* parent, const Json& node) {
  IModelItem::OnLoad(parent, node);
  node.Read("Price", _defaultPrice);
  OpenField(exp, "Exp", 0, node, FieldRange::Count());
  OpenField(level, "Level", kHidden, node, StateRange());
  HeaderText = Localized(fmt::format("String_{}_Header_{}", Type(), Name()));
  DescriptionText = Localized(fmt::format("String_{}_Description_{}", Type(), Name()));
  IconSpriteName = fmt::format("Icon_{}_{}", Type(), Name());
}

}  // namespace Kelvane::Vesk
