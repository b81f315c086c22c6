// Achievements and leaderboards: lasting counters that are also reported to the games services.
#pragma once

#include <map>

#include "model/Achievement_Name.h"
#include "model/Common.h"

namespace Kelvane::Vesk {

/// In the reporting operations `gc` stands for Game Center and `gy` for Google Play Games.
template <class TMODELFOOT>
class ReportedCounter : public ModelFoot<TMODELFOOT> {
 public:
  VeskFieldInt counter;

  /// The record's own name, then its ids at Game Center, at Google Play Games and at a third platform.
  std::string GSID, GCID, GYID, AMID;
  std::string HeaderText;
  std::string DescriptionText;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override {
    ModelFoot<TMODELFOOT>::OnLoad(parent, node);
    GSID = this->Name();
    node.Read("GCID", GCID);
    node.Read("GYID", GYID);
    node.Read("AMID", AMID);
    this->OpenField(counter, "Counter", 0);
  }
};

/// Its DescriptionText is a format that takes the Target and the counter.
class ModelFoot_Achievement final : public ReportedCounter<ModelFoot_Achievement> {
 public:
  static constexpr int MinLevel = 1;
  static constexpr int MaxLevel = 5;

  /// In the data: "Level": [num, target, coins, stars].
  struct Level {
    int num = 0;
    int target = 0;
    int rewardCoins = 0;
    int rewardStars = 0;
  };

  /// How many levels in a row the counter has reached.
  [[nodiscard]] int CurrLevelNum() const;
  /// Each is null when there is no such level.
  [[nodiscard]] const Level* CurrLevel() const { return FindLevel(CurrLevelNum()); }
  [[nodiscard]] const Level* NextLevel() const { return FindLevel(CurrLevelNum() + 1); }
  [[nodiscard]] const Level* LastLevel() const { return FindLevel(MaxLevel); }

  /// The next level's target, else Finish.
  [[nodiscard]] int Target() const { return NextLevel() ? NextLevel()->target : Finish(); }
  /// The last level's target, else the largest int.
  [[nodiscard]] int Finish() const { return LastLevel() ? LastLevel()->target : std::numeric_limits<int>::max(); }
  /// From 0 to 100.
  [[nodiscard]] int LevelProgressCompleted() const { return PercentOf(Target()); }
  [[nodiscard]] int FullyProgressCompleted() const { return PercentOf(Finish()); }

  [[nodiscard]] int GetRewardCoins(int level) const { return RewardingLevel(level).rewardCoins; }
  [[nodiscard]] int GetRewardStars(int level) const { return RewardingLevel(level).rewardStars; }
  /// What the next level pays; empty when there is none.
  [[nodiscard]] std::string RewardText() const;
  [[nodiscard]] std::string DifficultySpriteName() const;

  /// Adds to the counter, rewards the levels that it thereby reaches, and sends the percentage if that has grown.
  void ReportProgress(int value, bool gc, bool gy);
  void ReportProgress(bool gc, bool gy) const;

  /// Gets a currency and an amount. The game host binds the payment to it.
  Multicast<int, int> onRewardProgressComplete;
  bool Completed = false;
  std::string IconSpriteName;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;

 private:
  [[nodiscard]] const Level* FindLevel(int num) const;
  [[nodiscard]] Level RewardingLevel(int num) const;
  [[nodiscard]] int PercentOf(int target) const;
  void RewardLevels(int first, int last);
  void ParseLevel(const Json& member);

  std::map<int, Level> _levels;
};

class ModelFoot_Leaderboard final : public ReportedCounter<ModelFoot_Leaderboard> {
 public:
  /// Keeps the better of the score and the counter, and sends it.
  void ReportScore(int value, bool gc, bool gy);
  void ReportScore(bool gc, bool gy) const;

  /// "Max" or "Min": which score is the better one.
  std::string Sort = "Max";

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

}  // namespace Kelvane::Vesk
