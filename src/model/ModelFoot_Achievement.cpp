/*
 * Turns counter changes into achievement levels, rewards and reports to the games services, and
 * keeps a best score for each leaderboard. An achievement's levels come from JSON; each increase
 * compares level and percentage before and after, pays every level crossed, and reports only when
 * the percentage rises. Paying a reward can re-enter the same achievement through Command_AddCash,
 * so the order of steps in ReportProgress matters.
 */
#include "model/ModelFoot_Achievement.h"

#include <algorithm>

#include <fmt/format.h>

#include "model/Commands.h"
#include "platform/core/Log.h"
#include "services/IService_AppleGameCenter.h"
#include "services/IService_GooglePlayGames.h"

namespace Kelvane::Vesk {

namespace {

// Its 64-bit type widens the product in PercentOf: a counter of 30,000,000 times 100 wouldn't fit
// an int.
constexpr std::int64_t kComplete = 100;

}  // namespace

const ModelFoot_Achievement::Level* ModelFoot_Achievement::FindLevel(int num) const {
  const auto found = _levels.find(num);
  return found == _levels.end() ? nullptr : &found->second;
}

// Numbers outside the range use the nearest end. A level that the data lacks gives a default
// Level, so callers needn't test for null.
ModelFoot_Achievement::Level ModelFoot_Achievement::RewardingLevel(int num) const {
  const Level* level = FindLevel(std::clamp(num, MinLevel, MaxLevel));
  return level ? *level : Level{};
}

// Climbs from level 1 and stops at the first level that is missing or not reached. With targets
// 10, 50 and 200, a counter of 60 gives 2; without level 2 in the data it gives 1.
int ModelFoot_Achievement::CurrLevelNum() const {
  const auto isReached = [this](const Level* level) { return level && level->target <= counter.Value(); };
  int reached = 0;
  while (reached < MaxLevel && isReached(FindLevel(reached + 1))) ++reached;
  return reached;
}

int ModelFoot_Achievement::PercentOf(int target) const {
  // Rounds down, so 199 of 200 gives 99, and 100 appears only when the target is met. The target
  // must not be 0, which ParseLevel ensures for parsed levels.
  return static_cast<int>(std::clamp<std::int64_t>(counter.Value() * kComplete / target, 0, kComplete));
}

std::string ModelFoot_Achievement::RewardText() const {
  const Level* next = NextLevel();
  std::string text;
  if (next && next->rewardCoins > 0) text += fmt::format("[Currency_Coins][00ff00]+{}[-]", next->rewardCoins);
  if (next && next->rewardStars > 0) text += fmt::format(" [Currency_Stars][00ff00]+{}[-]", next->rewardStars);
  return text;
}

std::string ModelFoot_Achievement::DifficultySpriteName() const {
  // With no next level left, the icon is that of MaxLevel.
  return fmt::format("Icon_Common_Difficulty1_{}", NextLevel() ? NextLevel()->num : MaxLevel);
}

void ModelFoot_Achievement::ReportProgress(int value, bool gc, bool gy) {
  if (value <= 0) return;
  const int levelBefore = CurrLevelNum();
  const int percentBefore = FullyProgressCompleted();
  // Adds only what still fits: at 2147483600, a value of 100 raises the counter by 47, to the
  // largest int.
  counter.IncValue(SaturatingAdd(counter.Value(), value) - counter.Value());
  // Both are taken before any reward is paid. A nested call made by the reward starts from the
  // raised counter and pays its own levels, so none is paid twice.
  const int level = CurrLevelNum();
  const int percent = FullyProgressCompleted();

  // One large value can cross several levels: going from level 0 to 2 pays for 1 and 2 together.
  if (level > levelBefore) RewardLevels(levelBefore + 1, level);
  if (percent > percentBefore) {
    // The reward may itself have moved the counter on.
    Completed = FullyProgressCompleted() >= kComplete;
    ReportProgress(gc, gy);
  }
}

void ModelFoot_Achievement::RewardLevels(int first, int last) {
  int coins = 0;
  int stars = 0;
  for (int level = first; level <= last; ++level) {
    coins = SaturatingAdd(coins, GetRewardCoins(level));
    stars = SaturatingAdd(stars, GetRewardStars(level));
  }
  // Both currencies are announced even when a sum is 0; Command_AddCash ignores an amount that
  // isn't positive.
  onRewardProgressComplete(Fenwar2::Command_AddCash::kCoins, coins);
  onRewardProgressComplete(Fenwar2::Command_AddCash::kStars, stars);
}

void ModelFoot_Achievement::ReportProgress(bool gc, bool gy) const {
  // The services get the percentage here, whereas a leaderboard sends its raw counter.
  if (gc) IService_AppleGameCenter::Instance().ReportProgress(GCID, FullyProgressCompleted());
  if (gy) IService_GooglePlayGames::Instance().ReportProgress(GYID, FullyProgressCompleted());
}

void ModelFoot_Achievement::OnLoad(IModelHost* parent, const Json& node) {
  ReportedCounter::OnLoad(parent, node);
  IconSpriteName = "Icon_Achievement_" + Name();
  HeaderText = Localized("String_Achievement_Header_" + Name());
  DescriptionText = Localized("String_Achievement_LockedDescription_" + Name());
  // The levels are repeated members with the same key, which a lookup by key couldn't tell apart,
  // so all members are walked.
  for (const Json& member : node.Items()) {
    if (member.Key() == "Level") ParseLevel(member);
  }
}

void ModelFoot_Achievement::ParseLevel(const Json& member) {
  const auto drop = [&](std::string_view reason) {
    Log::Error("Achievement \"{}\", line {}: a level is dropped: {}", Name(), member.Line(), reason);
  };
  const std::vector<Json>& numbers = member.Items();
  // Numbers after the fourth are ignored.
  if (numbers.size() < 4) return drop("it needs a number, a target, coins and stars");
  const Level level{numbers[0].AsInt(), numbers[1].AsInt(), numbers[2].AsInt(), numbers[3].AsInt()};
  if (level.target <= 0) return drop("its target must be above 0");
  // The first level with a given number stays; a later one is logged and dropped.
  if (!_levels.try_emplace(level.num, level).second) drop("its number is taken");
}

void ModelFoot_Leaderboard::ReportScore(int value, bool gc, bool gy) {
  // "Max" keeps the highest value and "Min" the lowest: after 40 and 25 the counter holds 40 or
  // 25. The result is sent on even if the new value didn't improve it.
  if (Sort == "Max") {
    counter.MaxValue(value);
  } else {
    counter.MinValue(value);
  }
  ReportScore(gc, gy);
}

void ModelFoot_Leaderboard::ReportScore(bool gc, bool gy) const {
  if (gc) IService_AppleGameCenter::Instance().ReportScore(GCID, counter.Value());
  if (gy) IService_GooglePlayGames::Instance().ReportScore(GYID, counter.Value());
}

void ModelFoot_Leaderboard::OnLoad(IModelHost* parent, const Json& node) {
  ReportedCounter::OnLoad(parent, node);
  node.Read("Sort", Sort);
  // Any other text, or none, becomes "Min", so ReportScore needs to test for "Max" alone.
  if (Sort != "Max") Sort = "Min";
  HeaderText = DescriptionText = Localized("String_Common_Leaderboard");
}

}  // namespace Kelvane::Vesk
