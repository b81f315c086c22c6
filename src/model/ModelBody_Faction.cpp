/*
 * Loads the current faction's campaigns and skills, and averages its basic skills into one
 * strength value. Parse and OnUnload run over the same tuple of tables, so a table added to
 * Tables() takes part in both. OnLoad opens the selection fields and refreshes the shared text
 * formats.
 */
#include "model/ModelBody_Faction.h"

namespace Kelvane::Vesk {

float ModelBody_Faction::GetPlayerSkillValue() const {
  // Without this check an empty table would divide 0 by 0 and give NaN.
  if (BasicSkills().empty()) return 0.0f;
  float sum = 0.0f;
  for (const auto& skill : BasicSkills()) sum += skill->CurrValue();
  return sum / static_cast<float>(BasicSkills().size());
}

void ModelBody_Faction::Parse(const Json& node) {
  ModelBody::Parse(node);
  std::apply([&](auto&... table) { (table.Parse(*this, node), ...); }, Tables());
}

void ModelBody_Faction::OnLoad() {
  ModelBody::OnLoad();
  OpenName(currentCampaignName, "CurrentCampaignName");
  OpenName(currentBasicSkillName, "CurrentBasicSkillName");
  OpenName(currentExtraSkillName, "CurrentExtraSkillName");
  OpenName(currentMagicSkillName, "CurrentMagicSkillName");
  // A battle button may have no skill, so these six pass an empty default explicitly; the
  // selections above pass none.
  OpenName(activeExtraSkill1Name, "ActiveExtraSkill1Name", "");
  OpenName(activeExtraSkill2Name, "ActiveExtraSkill2Name", "");
  OpenName(activeExtraSkill3Name, "ActiveExtraSkill3Name", "");
  OpenName(activeMagicSkill1Name, "ActiveMagicSkill1Name", "");
  OpenName(activeMagicSkill2Name, "ActiveMagicSkill2Name", "");
  OpenName(activeMagicSkill3Name, "ActiveMagicSkill3Name", "");

  // These formats are static and shared by all campaign records, so they are looked up once here
  // instead of in each record.
  ModelHead_Campaign::Format_Campaign_Header = Localized("Format_Campaign_Header");
  ModelHead_Campaign::Format_Campaign_Description = Localized("Format_Campaign_Description");
  ModelFoot_BasicSkill::LookUpFormats();
  ModelFoot_ExtraSkill::LookUpFormats();
  ModelFoot_MagicSkill::LookUpFormats();
}

void ModelBody_Faction::OnUnload() {
  std::apply([](auto&... table) { (table.Unload(), ...); }, Tables());
  ModelBody::OnUnload();
}

}  // namespace Kelvane::Vesk
