/*
 * Turns a level's skills and state into what its button and titles show. The gap between the two
 * scaled skills picks the danger, and the icon falls back on that danger only when no stars are
 * won and the level isn't started. LookUpSharedTexts has to run before GetStateTitle, whose star
 * titles are empty until then.
 */
#include "model/ModelHead_Level.h"

#include <algorithm>

#include <fmt/format.h>

namespace Kelvane::Vesk {

namespace {

constexpr float kSkillPointsPerUnit = 200.0f;
/// The enemy's greatest lead in each danger level but the last.
constexpr std::array kDangerLimits = {0.03f, 0.06f, 0.09f, 0.12f};
constexpr std::size_t kMirrorPlaceInName = 4;

/// The title of each number of stars, from one on.
constexpr std::array kDifficultyTitles = {
    &ModelHead_Level::String_Level_Difficulty1, &ModelHead_Level::String_Level_Difficulty2,
    &ModelHead_Level::String_Level_Difficulty3, &ModelHead_Level::String_Level_Difficulty4,
    &ModelHead_Level::String_Level_Difficulty5,
};
static_assert(kDifficultyTitles.size() == ModelHead_Level::kMaxStars);

}  // namespace

void ModelHead_Level::LookUpSharedTexts() {
  for (std::size_t stars = 1; stars <= kDifficultyTitles.size(); ++stars) {
    *kDifficultyTitles[stars - 1] = Localized(fmt::format("String_Level_Header_Difficulty{}", stars));
  }
  String_Level_StatusOpen = Localized("String_Level_Header_StatusOpen");
  String_Level_StatusDone = Localized("String_Level_Header_StatusDone");
  Format_Level_Header = Localized("Format_Level_Header");
  Format_Level_Status = Localized("Format_Level_Status");
  Format_Level_Reward = Localized("Format_Level_Reward");
}

float ModelHead_Level::GetPlayerSkillBaseValue() const { return static_cast<float>(playerSkill) / kSkillPointsPerUnit; }
float ModelHead_Level::GetEnemy0SkillBaseValue() const { return static_cast<float>(enemy0Skill) / kSkillPointsPerUnit; }

float ModelHead_Level::GetDeltaSkillValue(float playerSkillValue) const {
  // With skills of 100 for the player and 120 for the enemy, and a playerSkillValue of 1, this is
  // 1.6 - 1.5 = 0.1. A negative result means that the player leads.
  return (GetEnemy0SkillBaseValue() + 1.0f) - (GetPlayerSkillBaseValue() + playerSkillValue);
}

ModelHead_Level::DangerLevel ModelHead_Level::GetDangerLevel(float playerSkillValue) const {
  // Finds the first limit that isn't below the lead: 0.1 stops at index 3 and gives Hard, a lead
  // of 0.03 or less gives Easiest, and one above 0.12 reaches the end and gives Hardest.
  const auto limit = std::ranges::lower_bound(kDangerLimits, GetDeltaSkillValue(playerSkillValue));
  return static_cast<DangerLevel>(1 + (limit - kDangerLimits.begin()));
}

std::string ModelHead_Level::GetSpriteStateName(float playerSkillValue) const {
  if (state.Value() > kStarted) return fmt::format("Icon_Common_Difficulty1_{}", state.Value());
  if (IsStarted()) return "Icon_Common_CrossedSwords_2";
  return fmt::format("Icon_Common_Difficulty2_{}", static_cast<int>(GetDangerLevel(playerSkillValue)));
}

std::string ModelHead_Level::GetStateTitle(int stateType) {
  // Keeps the table index and the cast below in range; a 6 comes back as the text "6".
  if (stateType < kHidden || stateType > kMaxStars) return std::to_string(stateType);
  if (stateType > kStarted) return *kDifficultyTitles[stateType - 1];
  return std::string(EnumName(static_cast<StateType>(stateType)));
}

int ModelHead_Level::GetBestTimeBonusStars(int stateId) const {
  // A state below 0 counts as no stars, so four stars on an Opened level, at -1, are 4 new ones
  // and not 5. A result no better than the last gives 0.
  return std::max(stateId - std::max(state.Value(), 0), 0);
}

void ModelHead_Level::OnLoad(IModelHost* parent, const Json& node) {
  ScoredHead::OnLoad(parent, node);
  OpenField(state, "State", kHidden, node, StateRange());
  node.Read("ID", id);
  node.Read("PlayerSkill", playerSkill);
  node.Read("Enemy0Skill", enemy0Skill);
  node.Read("Region", region);
  Position = PointOr(node["Position"], Position);

  neighbors.clear();
  for (const Json& edge : node["Edges"].Items()) neighbors.push_back(edge.AsInt());

  const std::array bestTimes = {&bestTime1, &bestTime2, &bestTime3, &bestTime4, &bestTime5};
  const std::vector<Json>& given = node["BestTime"].Items();
  // A short list leaves the later times at their defaults, and entries past the fifth are ignored.
  for (std::size_t i = 0; i < std::min(bestTimes.size(), given.size()); ++i) *bestTimes[i] = given[i].AsInt();

  FlipH = Name().size() > kMirrorPlaceInName && Name()[kMirrorPlaceInName] == '1';
}

}  // namespace Kelvane::Vesk
