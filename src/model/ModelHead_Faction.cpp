#include "model/ModelHead_Faction.h"

#include <cmath>

#include "platform/core/Math.h"

namespace Kelvane::Vesk {

namespace {

constexpr float kExpAtMaxLevel = 1'000'000.0f;
constexpr float kExpCurve = 1.75f;
constexpr int kExpStep = 100;

}  // namespace

int ModelHead_Faction::GetTargetExp(int level) {
  if (level < 0 || level > kMaxLevel) return 0;
  const float share = static_cast<float>(level) / kMaxLevel;
  return ToInt(std::pow(share, kExpCurve) * kExpAtMaxLevel) / kExpStep * kExpStep;
}

int ModelHead_Faction::NextTargetExp() const { return GetTargetExp(SaturatingAdd(level.Value(), 1)); }

float ModelHead_Faction::GetProgressLevel(int currentLevel) const {
  if (currentLevel < 0) return 0.0f;
  if (currentLevel >= kMaxLevel) return 1.0f;
  const int span = NextTargetExp() - PrevTargetExp();
  return span > 0 ? static_cast<float>(std::int64_t{exp.Value()} - PrevTargetExp()) / static_cast<float>(span) : 0.0f;
}

void ModelHead_Faction::IncExp(int incExp) {
  if (incExp <= 0) return;
  const int newExp = SaturatingAdd(exp.Value(), incExp);
  // No level below 1 asks for experience, so a faction below 0, however deep a save has put it, reaches 0 at once.
  int reached = level.Value();
  if (reached < 0 && newExp >= 0) reached = 0;
  while (reached < kMaxLevel && GetTargetExp(reached + 1) <= newExp) ++reached;
  exp.IncValue(newExp - exp.Value());
  // The level only grows. Set as the level reached, the climb from the depths needs no step that a 32-bit amount
  // could not hold, and a greater level from the cloud stays.
  level.MaxValue(reached);
}

void ModelHead_Faction::IncLevel(int incLevel) {
  if (incLevel <= 0) return;
  level.IncValue(incLevel);
  exp.SetValue(GetTargetExp(level.Value()));
}

void ModelHead_Faction::OnLoad(IModelHost* parent, const Json& node) {
  ScoredHead::OnLoad(parent, node);
  HeaderText = Localized("String_Faction_Header_" + Name());
  DescriptionText = Localized("String_Faction_Description_" + Name());
  Icon1xSpriteName = "Icon_Faction_" + Name();
  Icon3dSpriteName = "Icon_3D_" + Name();

  OpenField(victoryCount, "VictoryCount", 0, FieldRange::Count());
  OpenField(drawCount, "DrawCount", 0, FieldRange::Count());
  OpenField(defeatCount, "DefeatCount", 0, FieldRange::Count());
  OpenField(exp, "Exp", 0, node, FieldRange::Count());
  OpenField(level, "Level", kHidden, node, StateRange());
  node.Read("ColorName", defaultColorName);
  OpenField(colorName, "ColorName", defaultColorName);
}

}  // namespace Kelvane::Vesk
