// The current campaign's map of levels, and the rule by which victories open it up.
#pragma once

#include "framework/model/ModelBody.h"
#include "model/ModelHead_Campaign.h"
#include "model/ModelHead_Level.h"

namespace Kelvane::Vesk {

class ModelBody_Campaign final : public ModelBody<ModelBody_Campaign, ModelHead_Campaign> {
 public:
  // A record is found as a shared pointer, which is empty when there is none of that name.
  [[nodiscard]] const Records<ModelHead_Level>& Levels() const { return _levels.All(); }
  [[nodiscard]] auto GetLevelByName(std::string_view name) const { return _levels.Find(name); }
  /// Only an open level is played: a name that is missing or not yet open gives the level that the data names for a
  /// new save, if that is open, else none.
  [[nodiscard]] auto CurrentLevel() const {
    return _levels.FindCurrent(currentLevelName, DefaultName("CurrentLevelName"), &ModelHead_Level::IsOpened);
  }
  [[nodiscard]] std::shared_ptr<ModelHead_Level> GetLevelByID(int id) const;

  /// After the current level's state was raised: opens its neighbours, makes the easiest unwon one current, and
  /// finishes the campaign once every level is won.
  void UpdateLevelsProgress();

  // These three count the levels that have been won.
  [[nodiscard]] int GetLevelFinishedCount() const;
  [[nodiscard]] int GetCampaignScore() const { return SumOverWonLevels(&ModelHead_Level::highScore); }
  [[nodiscard]] int GetCampaignTime() const { return SumOverWonLevels(&ModelHead_Level::playTime); }

  VeskFieldString currentLevelName;
  /// Names the map's pictures.
  std::string Postfix;
  Vec2 Size{1.0f, 1.0f};

 protected:
  void Parse(const Json& node) override;
  void OnLoad() override;
  void OnUnload() override;

 private:
  [[nodiscard]] int SumOverWonLevels(VeskFieldInt ModelHead_Level::*field) const;

  RecordTable<ModelHead_Level> _levels;
};

}  // namespace Kelvane::Vesk
