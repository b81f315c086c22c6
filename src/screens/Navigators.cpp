/*
 * Handles the buttons of two menu shells, one for the factions and one for the campaign levels,
 * and sells locked factions. An unlock click builds a price offer and hands it to AskPlayer; the
 * answer returns to AnswerUnlockOffer, which takes the payment, starts the faction and reports the
 * outcome. The other buttons handled here load a scene.
 */
#include "screens/Navigators.h"

#include <fmt/ranges.h>

#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/audio/AudioSource.h"
#include "screens/Scene_Name.h"
#include "screens/Widgets.h"
#include "services/IService_Analytics.h"

namespace Kelvane::Fenwar2::Singleplayer {

using namespace Vesk;

namespace {

struct FactionPrice {
  std::string_view faction;
  int costInCoins = 0;
  int costInStars = 0;
};

// A zero means that the currency isn't asked for; a faction with two prices needs both.
constexpr FactionPrice kFactionPrices[] = {{"Assassins", 100000, 0}, {"Druids", 0, 100}, {"Necromancers", 100000, 100}};

/// Any other faction is free.
FactionPrice PriceOf(std::string_view faction) {
  const auto* found = std::ranges::find(kFactionPrices, faction, &FactionPrice::faction);
  return found == std::end(kFactionPrices) ? FactionPrice{} : *found;
}

// Necromancers gets both parts, coins first; Druids gets only the stars part, with its leading
// space.
std::string PriceText(const FactionPrice& price) {
  std::string text;
  if (price.costInCoins > 0) text += Format("{0}[Currency_Coins]", price.costInCoins);
  if (price.costInStars > 0) text += Format(" {0}[Currency_Stars]", price.costInStars);
  return text;
}

std::string Shortfall(const FactionPrice& price, const ModelHead_Game& game) {
  // An exact balance is enough, as the test is strict. With 100000 coins and 40 stars,
  // Necromancers yields the stars line alone.
  std::vector<std::string> lines;
  if (game.CashCoins() < price.costInCoins) lines.push_back(Localized("String_Skills_NotEnoughCoins"));
  if (game.CashStars() < price.costInStars) lines.push_back(Localized("String_Shell_NotEnoughStars"));
  return fmt::to_string(fmt::join(lines, "\n"));
}

void Report(Event_Name event, const ModelHead_Faction& faction) {
  IService_Analytics::Instance().CustomEvent(event,
                                             {{"Faction", faction.Name()}, {"FactionLevel", faction.level.Value()}});
}

}  // namespace

namespace Game {

PanelController_Navigator::PanelController_Navigator()
    : MenuShell(Layout_Name::Singleplayer_Game_Navigator, Layout_Name::Singleplayer_Game_Factions) {}

void PanelController_Navigator::OnBind() {
  MenuShell::OnBind();
  SetDelegate(buttonUnlock, &PanelController_Navigator::OnClickButtonUnlock);
}

void PanelController_Navigator::OnUnbind() {
  DelDelegate(buttonUnlock);
  MenuShell::OnUnbind();
}

void PanelController_Navigator::OnChangeFactionLevel(IModel& owner, int level) {
  // The two buttons take opposite states: play for a started faction, unlock for one that isn't.
  SetActive(buttonPlay, _headFaction->IsStarted());
  SetActive(buttonUnlock, !_headFaction->IsStarted());
  MenuShell::OnChangeFactionLevel(owner, level);
}

bool PanelController_Navigator::IsCentredFactionLoaded() const {
  // Both pointers must be set, and the faction held here must be the very object that the game
  // model calls current.
  return _headGame && _headFaction && _headFaction == ModelBody_Game::Body().CurrentFaction();
}

void PanelController_Navigator::OnClickButtonPlay() {
  if (IsCentredFactionLoaded()) Manager_Scenes::Instance().LoadScene(kSceneCampaign);
}

void PanelController_Navigator::OnClickButtonUnlock() {
  if (!IsCentredFactionLoaded()) return;
  Report(Event_Name::Game_Navigator_Unlock, *_headFaction);
  const std::string price = PriceText(PriceOf(_headFaction->Name()));
  // The callback holds its own copy of the faction pointer, so the answer applies to the faction
  // that was offered even if _headFaction changes while the box is open.
  AskPlayer({_headFaction->HeaderText,
             VeskTools::TryFormat(Localized("String_Message_FactionNotAvailable"), price),
             _headFaction->Icon1xSpriteName,
             Layout_Name::Singleplayer_Game_Factions,
             {this, [this, faction = _headFaction](DialogButton button) { AnswerUnlockOffer(button, *faction); }}});
}

void PanelController_Navigator::AnswerUnlockOffer(DialogButton button, ModelHead_Faction& faction) {
  if (button == DialogButton::Reject) Report(Event_Name::Game_Navigator_Unlock_Reject, faction);
  // The cloud may have brought the faction in while the offer stood; it is never paid for twice.
  if (button != DialogButton::Accept || faction.IsStarted()) return;

  const FactionPrice price = PriceOf(faction.Name());
  // Without a game model nothing is paid, and the attempt is reported like one that lacks money.
  const bool paid = _headGame && _headGame->TrySpend(price.costInCoins, price.costInStars);
  Report(paid ? Event_Name::Game_Navigator_Unlock_Done : Event_Name::Game_Navigator_Unlock_NoMoney, faction);
  if (paid) faction.level.SetValue(Progress::kStarted);
  if (const auto& sound = paid ? acPurchase : acDenied) AudioSource::PlayOnce(sound);
  if (!paid && _headGame) onRefusal(Shortfall(price, *_headGame));
}

}  // namespace Game

namespace Campaign {

PanelController_Navigator::PanelController_Navigator()
    : MenuShell(Layout_Name::Singleplayer_Campaign_Navigator, Layout_Name::Singleplayer_Campaign_Levels) {}

void PanelController_Navigator::OnLoadFaction() {
  MenuShell::OnLoadFaction();
  const ModelBody_Faction& faction = ModelBody_Faction::Body();
  const auto first = faction.Campaigns().empty() ? nullptr : faction.Campaigns().front();
  // Hidden when there is no campaign, or when the first one is already current, since this button
  // leads to the first.
  SetActive(buttonNext, first && first != faction.CurrentCampaign());
  if (first && buttonNext) buttonNext->SetLabelCaptionText(Localized("String_Campaign_Header_" + first->Name()));
}

void PanelController_Navigator::OnClickButtonPrev() { Manager_Scenes::Instance().LoadScene(kSceneGame); }

void PanelController_Navigator::OnClickButtonPlay() { Manager_Scenes::Instance().LoadScene(kSceneLevel); }

void PanelController_Navigator::OnClickButtonNext() {
  ModelBody_Faction& faction = ModelBody_Faction::Body();
  if (!faction.IsLoaded()) return;
  // The name is set before the scene is loaded again; with no campaigns it stays as it was, and
  // the scene still loads.
  if (!faction.Campaigns().empty()) faction.currentCampaignName.SetValue(faction.Campaigns().front()->Name());
  Manager_Scenes::Instance().LoadScene(kSceneCampaign);
}

}  // namespace Campaign

}  // namespace Kelvane::Fenwar2::Singleplayer
