// The battle panel's binding, its set-up for a level, its frame, and its report at the end.
#include "scene/hud/PanelController_LevelUI.h"

#include <algorithm>

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Clock.h"
#include "scene/BattleFacts.h"
#include "scene/hud/Item_Building.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Self = PanelController_LevelUI;
using Side = Zelt::ModelHead_LevelPlayer;

constexpr std::string_view kHudPanel = "Panel_Main";
// Caps the battle steps of one frame, so a higher speed setting has no further effect.
constexpr int kMostStepsPerFrame = 3;
constexpr int kBloodDrops = 3;

using enum Achievement_Name;
// Pairs each achievement with a pointer to the counter that feeds it, so UpdateStats can treat
// them all alike and a new statistic needs only a new row. The two sides use different words for
// the same thing: Casarm, Stable and Smithy are the barracks of fighters, runners and berserks,
// Normal, Speedy and Strong the units themselves.
constexpr std::pair<Achievement_Name, int Side::*> kReports[] = {
    {KillEnemyUnits_All, &Side::counterKilledUnits_All},
    {KillEnemyUnits_Defense, &Side::counterKilledUnits_Defense},
    {KillEnemyUnits_Capture, &Side::counterKilledUnits_Capture},
    {KillEnemyUnits_Crusade, &Side::counterKilledUnits_Crusade},
    {KillEnemyUnits_Fighter, &Side::counterKilledUnits_Normal},
    {KillEnemyUnits_Runner, &Side::counterKilledUnits_Speedy},
    {KillEnemyUnits_Berserk, &Side::counterKilledUnits_Strong},
    {LoseOwnUnits_All, &Side::counterLostUnits_All},
    {LoseOwnUnits_Defense, &Side::counterLostUnits_Defense},
    {LoseOwnUnits_Capture, &Side::counterLostUnits_Capture},
    {LoseOwnUnits_Crusade, &Side::counterLostUnits_Crusade},
    {LoseOwnUnits_Fighter, &Side::counterLostUnits_Normal},
    {LoseOwnUnits_Runner, &Side::counterLostUnits_Speedy},
    {LoseOwnUnits_Berserk, &Side::counterLostUnits_Strong},
    {LoseOwnBuildings_All, &Side::counterLostBuildings_All},
    {LoseOwnBuildings_FightersBarracks, &Side::counterLostBuildings_Casarm},
    {LoseOwnBuildings_RunnersBarracks, &Side::counterLostBuildings_Stable},
    {LoseOwnBuildings_BerserksBarracks, &Side::counterLostBuildings_Smithy},
    {LoseOwnBuildings_FightersTower, &Side::counterLostBuildings_Cannon},
    {LoseOwnBuildings_FightersFortress, &Side::counterLostBuildings_Castle},
    {LoseOwnBuildings_Level1, &Side::counterLostBuildings_Level1},
    {LoseOwnBuildings_Level2, &Side::counterLostBuildings_Level2},
    {LoseOwnBuildings_Level3, &Side::counterLostBuildings_Level3},
    {LoseOwnBuildings_Level4, &Side::counterLostBuildings_Level4},
    {LoseOwnBuildings_Level5, &Side::counterLostBuildings_Level5},
    {CaptureEnemyBuildings_All, &Side::counterCapturedBuildings_All},
    {CaptureEnemyBuildings_FightersBarracks, &Side::counterCapturedBuildings_Casarm},
    {CaptureEnemyBuildings_RunnersBarracks, &Side::counterCapturedBuildings_Stable},
    {CaptureEnemyBuildings_BerserksBarracks, &Side::counterCapturedBuildings_Smithy},
    {CaptureEnemyBuildings_FightersTower, &Side::counterCapturedBuildings_Cannon},
    {CaptureEnemyBuildings_FightersFortress, &Side::counterCapturedBuildings_Castle},
    {CaptureEnemyBuildings_Level1, &Side::counterCapturedBuildings_Level1},
    {CaptureEnemyBuildings_Level2, &Side::counterCapturedBuildings_Level2},
    {CaptureEnemyBuildings_Level3, &Side::counterCapturedBuildings_Level3},
    {CaptureEnemyBuildings_Level4, &Side::counterCapturedBuildings_Level4},
    {CaptureEnemyBuildings_Level5, &Side::counterCapturedBuildings_Level5},
};

}  // namespace

void PanelController_LevelUI::OnLoad() {
  CoveredScreen::OnLoad();
  SetDelegate(buttonPause, &Self::OnClickButtonPause);
  SetDelegate(toggleRewind, &Self::OnClickToggleRewind);
  BindSkillButtons();
  BindLayouts();
  Subscribe(true);
  // Four equal quarters stand in the bar until a level supplies real shares through FeedBars.
  if (widgetRateBar) widgetRateBar->SetPlayerRates({0.25f, 0.25f, 0.25f, 0.25f});
}

// The base class loads first and unloads last, because the handlers called while unsubscribing
// still use this panel's handles.
void PanelController_LevelUI::OnUnload() {
  UnbindLayouts();
  Subscribe(false);
  CoveredScreen::OnUnload();
}

// Leaving the unload event of a loaded host calls its handler, so the overlays and the wallet are let go of too.
void PanelController_LevelUI::Subscribe(bool on) {
  // One list serves both joining and leaving, so an event added below is also left on unload. The
  // parameters are generic because the events carry different arguments.
  const auto follow = [this, on](auto& event, auto handler) {
    on ? event += {this, handler} : event -= {this, handler};
  };
  follow(Vesk::ModelBody_Game::Body().LoadEvent, &Self::OnLoadGame);
  follow(Vesk::ModelBody_Game::Body().UnloadEvent, &Self::OnUnloadGame);
  follow(_level.LoadEvent, &Self::OnLoadedLevel);
  follow(_level.UnloadEvent, &Self::FreeItemBuildingList);
  follow(_level.onKillUnit, &Self::OnKillUnit);
  follow(_level.onGrabBuilding, &Self::OnGrabBuilding);
  follow(_level.onRemoveDecor, &Self::OnRemoveDecor);
  for (auto* outcome : {&_level.onVictory, &_level.onDraw, &_level.onDefeat}) follow(*outcome, &Self::UpdateStats);

  // The listener sits on rootInput, which therefore has to be set before the panel loads.
  auto& touches = ui::TouchListener::Of(*rootInput);
  follow(touches.onClick, &Self::OnClick);
  follow(touches.onDoubleClick, &Self::OnDoubleClick);
  follow(touches.onDrag, &Self::OnDrag);
  follow(touches.onPress, &Self::OnPress);
}

void PanelController_LevelUI::OnLoadGame() {
  // Both counters lead to one handler, which reads the balance afresh, so it doesn't matter which
  // of them changed.
  Vesk::ModelBody_Game::Head()->creditStars.ChangeEvent += {this, &Self::OnChangeGameCashStars};
  Vesk::ModelBody_Game::Head()->debitStars.ChangeEvent += {this, &Self::OnChangeGameCashStars};
}

void PanelController_LevelUI::OnUnloadGame() {
  // Has to mirror OnLoadGame, or a wallet that outlives this panel would keep calling it.
  Vesk::ModelBody_Game::Head()->creditStars.ChangeEvent -= {this, &Self::OnChangeGameCashStars};
  Vesk::ModelBody_Game::Head()->debitStars.ChangeEvent -= {this, &Self::OnChangeGameCashStars};
}

void PanelController_LevelUI::OnLoadedLevel() {
  InitItemBuildingList();
  ShowColors();
  ShowSkills();
  // Feeding the bars here replaces the values of the previous level before the first battle step.
  FeedBars();
}

void PanelController_LevelUI::InitItemBuildingList() {
  if (!itemBuildingList || !itemBuildingTemplate) return;
  // Overlays of an earlier level are still in the list, since FreeItemBuildingList only unties
  // them from their buildings. Without this they would pile up under the new ones.
  VeskTools::DestroyAllChildren(*itemBuildingList);
  for (Building* building : _level._buildings) {
    Object& object = itemBuildingTemplate.Instantiate(itemBuildingList);
    object.SetLocalPosition(building->position);
    // The template must carry an Item_Building, as the result is used without a test.
    auto& overlay = *object.Get<Item_Building>();
    overlay.Init(*building);
    // The three effects are shared, so they are handed over to each new overlay rather than
    // belonging to the template. Until they arrive, the overlay's OnFrame skips the effects it
    // lacks.
    overlay.fxBuildingSelect = fxBuildingSelect;
    overlay.fxBuildingRadius = fxBuildingRadius;
    overlay.fxBuildingAttack = fxBuildingAttack;
  }
}

void PanelController_LevelUI::FreeItemBuildingList() {
  if (!itemBuildingList) return;
  // Each overlay keeps a plain pointer to its building, so it has to let go before the level's
  // buildings disappear.
  for (Item_Building* overlay : itemBuildingList->GetAllInChildren<Item_Building>()) overlay->Free();
}

void PanelController_LevelUI::ShowColors() {
  // Player 0 is left out and maxPlayers is exclusive: with a maxPlayers of 4, the ids 1, 2 and 3
  // are coloured. Without a rate bar the loop doesn't start.
  for (int id = 1; widgetRateBar && id < _level.maxPlayers; ++id)
    widgetRateBar->SetPlayerColor(id, _level.Color32Values[id]);

  // The level has given player 1 the faction's colour.
  const Color faction = _level.Color32Values[1];
  widgetExtraSkillEnergy->SetMainColor(faction);
  widgetMagicSkillEnergy->SetMainColor(faction);
  for (const auto& system :
       {vfxBuildingClickGain, vfxBuildingClickLoss, vfxBuildingClickHate, vfxExtraSkillEnergy, vfxMagicSkillEnergy}) {
    // These systems are optional, unlike the two energy bars above, which are used without a test.
    if (system) system->startColor = faction;
  }
}

void PanelController_LevelUI::OnFrame() {
  if (!_level.IsLoaded()) return;
  // The bars are fed before the steps, so they show the battle as it stood at the end of the
  // previous frame.
  FeedBars();
  // Speed repeats whole steps instead of stretching the time of one: at speed 2 the level is
  // updated twice with the same frame time, at 5 only three times, and at 0 not at all.
  for (int step = 0; step < std::min(_level.speed, kMostStepsPerFrame); ++step) {
    _level.Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
  }
}

void PanelController_LevelUI::FeedBars() {
  // When there are no shares to show, the bar keeps its last ones.
  if (const auto shares = CapabilityShares(); shares && widgetRateBar) widgetRateBar->SetPlayerRates(*shares);
  if (widgetTimeBar) {
    widgetTimeBar->SetTimeText(_level.StringLevelTime());
    widgetTimeBar->SetTimeValue(_level.Time / _level.timeOut);
  }
  FeedSkills();
}

void PanelController_LevelUI::OnHide(Layout_Name layout, const std::string& args) {
  // The tests here and in OnShow are opposites: the battle pauses for any layout but its own and
  // resumes only for its own.
  if (layout == ownLayout) return;
  _level.IsPause = true;
  CoveredScreen::OnHide(layout, args);
  ReportDelay(HidePanel(kHudPanel));
}

void PanelController_LevelUI::OnShow(Layout_Name layout, const std::string& args) {
  if (layout != ownLayout) return;
  _level.IsPause = false;
  // Also when the question about expert mode was pushed aside by another dialog and never answered.
  ShowMode();
  CoveredScreen::OnShow(layout, args);
  ReportDelay(ShowPanel(kHudPanel));
}

void PanelController_LevelUI::OnClickButtonPause() {
  // After the outcome a result screen is on its way.
  if (!_level.HasOutcome()) Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Level_Navigator);
}

void PanelController_LevelUI::OnRemoveDecor(Zelt::ModelHead_LevelDecor& decor) {
  // The drops take the colour stored in the decor itself, so no player has to be looked up.
  if (fxUnitBloodDrops) fxUnitBloodDrops->Emit({.position = decor.position, .color = decor.playerColor}, kBloodDrops);
}

void PanelController_LevelUI::UpdateStats() {
  // Every row is reported, even where its counter is zero. The counters belong to the human's side
  // only.
  for (const auto& [achievement, counter] : kReports) ReportProgress(achievement, _level.humanPlayer().*counter);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
