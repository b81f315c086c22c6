// The current faction's campaigns and skills.
#pragma once

#include "framework/model/ModelBody.h"
#include "model/ModelFoot_Skill.h"
#include "model/ModelHead_Campaign.h"
#include "model/ModelHead_Faction.h"

namespace Kelvane::Vesk {

class ModelBody_Faction final : public ModelBody<ModelBody_Faction, ModelHead_Faction> {
 public:
  // A record is found as a shared pointer, which is empty when there is none of that name.
  [[nodiscard]] const Records<ModelHead_Campaign>& Campaigns() const { return _campaigns.All(); }
  [[nodiscard]] auto GetCampaignByName(std::string_view name) const { return _campaigns.Find(name); }
  /// Else the campaign that the data names for a new save, if any.
  [[nodiscard]] auto CurrentCampaign() const {
    return _campaigns.FindCurrent(currentCampaignName, DefaultName("CurrentCampaignName"));
  }

  [[nodiscard]] const Records<ModelFoot_BasicSkill>& BasicSkills() const { return _basicSkills.All(); }
  [[nodiscard]] auto GetBasicSkillByName(std::string_view name) const { return _basicSkills.Find(name); }
  [[nodiscard]] auto CurrentBasicSkill() const { return _basicSkills.Find(currentBasicSkillName.Value()); }

  [[nodiscard]] const Records<ModelFoot_ExtraSkill>& ExtraSkills() const { return _extraSkills.All(); }
  [[nodiscard]] auto GetExtraSkillByName(std::string_view name) const { return _extraSkills.Find(name); }
  [[nodiscard]] auto CurrentExtraSkill() const { return _extraSkills.Find(currentExtraSkillName.Value()); }

  [[nodiscard]] const Records<ModelFoot_MagicSkill>& MagicSkills() const { return _magicSkills.All(); }
  [[nodiscard]] auto GetMagicSkillByName(std::string_view name) const { return _magicSkills.Find(name); }
  [[nodiscard]] auto CurrentMagicSkill() const { return _magicSkills.Find(currentMagicSkillName.Value()); }

  /// The mean value of the basic skills; 0 when there are none.
  [[nodiscard]] float GetPlayerSkillValue() const;

  VeskFieldString currentCampaignName;
  /// What is selected on each skill screen.
  VeskFieldString currentBasicSkillName, currentExtraSkillName, currentMagicSkillName;
  /// The skills on the battle's buttons.
  VeskFieldString activeExtraSkill1Name, activeExtraSkill2Name, activeExtraSkill3Name;
  VeskFieldString activeMagicSkill1Name, activeMagicSkill2Name, activeMagicSkill3Name;

 protected:
  void Parse(const Json& node) override;
  void OnLoad() override;
  void OnUnload() override;

 private:
  auto Tables() { return std::tie(_campaigns, _basicSkills, _extraSkills, _magicSkills); }

  RecordTable<ModelHead_Campaign> _campaigns;
  RecordTable<ModelFoot_BasicSkill> _basicSkills;
  RecordTable<ModelFoot_ExtraSkill> _extraSkills;
  RecordTable<ModelFoot_MagicSkill> _magicSkills;
};

}  // namespace Kelvane::Vesk
