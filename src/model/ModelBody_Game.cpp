/*
 * Holds the current game's records and routes progress, scores and message requests to them by
 * name. OnLoad connects each achievement's reward to Command_AddCash, which credits the game and
 * calls ReportProgress here again, so a reward can advance another achievement. The achievements
 * must already be parsed when OnLoad binds them, and OnUnload undoes the binding.
 */
#include "model/ModelBody_Game.h"

#include <fmt/format.h>

#include "model/Commands.h"

namespace Kelvane::Vesk {

namespace {

// Binding and unbinding both take their delegate from here, so that the one removed names the same
// object and method as the one added.
Delegate<int, int> PayReward() { return {&Fenwar2::Command_AddCash::Instance(), &Fenwar2::Command_AddCash::Execute}; }

}  // namespace

// Two lookups make a chain of three names. If "Teal" is unknown and so is the faction's default
// "Blue", the second call tries "Teal" again in vain and then falls back to kLastColorName.
std::shared_ptr<ModelFoot_Color> ModelBody_Game::ColorOf(const ModelHead_Faction& faction) const {
  if (auto color = _colors.FindCurrent(faction.colorName, faction.defaultColorName)) return color;
  return _colors.FindCurrent(faction.colorName, ModelHead_Faction::kLastColorName);
}

void ModelBody_Game::ReportProgress(std::string_view name, int value, bool gc, bool gy) {
  if (const auto achievement = _achievements.Find(name)) {
    achievement->ReportProgress(value, gc, gy);
  } else {
    // The doubled braces are fmt's escape for single ones. An unknown name leaves only this trace
    // and changes no counter.
    Trace(fmt::format("::ReportProgress\n{{\"result\":\"item is null\",\"name\":\"{}\"}}", name));
  }
}

void ModelBody_Game::ReportProgressAll(bool gc, bool gy) {
  // Sends the progress already made; no counter moves and no reward is paid.
  for (const auto& achievement : Achievements()) achievement->ReportProgress(gc, gy);
}

void ModelBody_Game::ReportScore(std::string_view name, int value, bool gc, bool gy) {
  // An unknown leaderboard is ignored without a trace.
  if (const auto leaderboard = _leaderboards.Find(name)) leaderboard->ReportScore(value, gc, gy);
}

void ModelBody_Game::ReportScoreAll(bool gc, bool gy) {
  for (const auto& leaderboard : Leaderboards()) leaderboard->ReportScore(gc, gy);
}

void ModelBody_Game::RequestMessage(std::string_view name) {
  if (const auto message = _messages.Find(name)) message->SetState(ModelFoot_Message::StateType::Running);
}

void ModelBody_Game::Parse(const Json& node) {
  ModelBody::Parse(node);
  std::apply([&](auto&... table) { (table.Parse(*this, node), ...); }, Tables());
}

void ModelBody_Game::OnLoad() {
  ModelBody::OnLoad();
  OpenName(currentFactionName, "CurrentFactionName");
  OpenName(currentAchievementName, "CurrentAchievementName");
  OpenName(currentChallengeName, "CurrentChallengeName");
  OpenName(currentMessageName, "CurrentMessageName");
  OpenName(currentTournamentName, "CurrentTournamentName");
  OpenName(currentColorName, "CurrentColorName");
  ModelHead_Faction::Format_Faction_Header = Localized("Format_Faction_Header");
  ModelHead_Faction::Format_Faction_Description = Localized("Format_Faction_Description");
  // Bound here and nowhere else, so that a reward is paid exactly once whichever screens exist.
  for (const auto& achievement : Achievements()) achievement->onRewardProgressComplete += PayReward();
}

void ModelBody_Game::OnUnload() {
  // Comes before the tables are unloaded, because the achievements are reached through one of
  // them.
  for (const auto& achievement : Achievements()) achievement->onRewardProgressComplete -= PayReward();
  std::apply([](auto&... table) { (table.Unload(), ...); }, Tables());
  ModelBody::OnUnload();
}

}  // namespace Kelvane::Vesk
