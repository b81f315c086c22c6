// What touches on the battlefield do in the two modes, and the switch between them.
#include "model/ModelBody_Game.h"
#include "platform/ui/TextTable.h"
#include "scene/hud/PanelController_LevelUI.h"
#include "screens/Dialogs.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

// Battle steps per frame, as the panel's OnFrame reads them. Three is also the most it will take,
// and with two an expert's battle runs a third slower.
constexpr int kAutoplaySpeed = 3;
constexpr int kExpertSpeed = 2;

bool IsRightButton() { return ui::Touch::Current().IsRightButton(); }

}  // namespace

void PanelController_LevelUI::OnPress(Object& /*go*/, bool state) {
  if (!TakesOrders()) return;
  if (IsRightButton()) return _level.ClearSelectedBuildings();
  // Only a release has a target: pressing the left button leaves it null and does nothing.
  // Releasing over a building that isn't the human's sends the selected armies there, which is how
  // a drag across his own buildings ends.
  const Building* target = state ? nullptr : TouchedBuilding();
  if (target && !target->isHumanBuilding()) SendSelectedTo(*target);
}

void PanelController_LevelUI::OnDrag(Object& /*go*/, Vec2 /*delta*/) {
  Building* building = TakesOrders() ? TouchedBuilding() : nullptr;
  // Dragging only adds to the selection; it never removes a building that was already in it.
  if (building && building->isHumanBuilding()) _level.AddSelectedBuilding(*building);
}

void PanelController_LevelUI::OnClick(Object& /*go*/) {
  if (!TakesTaps()) return;
  Building* building = TouchedBuilding();
  // TakesTaps has already made sure that game and level are loaded, so a refusal from TakesOrders
  // can only mean autoplay here. The order of the two tests matters for that.
  if (!TakesOrders()) return Nudge(building);
  if (IsRightButton() || !building) return _level.ClearSelectedBuildings();
  // A click on someone else's building leaves the selection alone, since sending armies there is
  // the business of OnPress.
  if (!building->isHumanBuilding()) return;
  building->Selected() ? _level.RemoveSelectedBuilding(*building) : _level.AddSelectedBuilding(*building);
}

void PanelController_LevelUI::OnDoubleClick(Object& /*go*/) {
  if (!TakesTaps()) return;
  Building* building = TouchedBuilding();
  if (!TakesOrders()) return Nudge(building);
  // A double click is the way to send armies to one of the human's own buildings, as OnPress
  // leaves those out.
  if (building && building->isHumanBuilding()) SendSelectedTo(*building);
}

bool PanelController_LevelUI::TakesOrders() const {
  return Vesk::ModelBody_Game::Body().IsLoaded() && _level.IsLoaded() && !_level.humanPlayer().AI;
}

bool PanelController_LevelUI::TakesTaps() const {
  return Vesk::ModelBody_Game::Body().IsLoaded() && _level.IsLoaded() && !_level.IsPause && !_level.HasOutcome();
}

Zelt::ModelHead_LevelBuilding* PanelController_LevelUI::TouchedBuilding() const {
  // The touch is converted to the battlefield's space before the search. Callers have to expect
  // null.
  return _level.FindNearestBuilding(rootInput->ToLocal({ui::Touch::Current().position, 0}));
}

void PanelController_LevelUI::Nudge(Building* building) {
  if (!building) return;
  const auto tap = [building](void (Building::*click)(), ParticleSystem* mark) {
    (building->*click)();
    if (mark) mark->Emit({.position = building->position});
  };
  // Neutral buildings are dealt with first, so whatever is left after the human's own belongs to
  // an enemy. The click counts even if its particle system is absent.
  if (building->playerID == Zelt::kNeutralID) return tap(&Building::ClickHate, vfxBuildingClickHate);
  if (building->isHumanBuilding()) return tap(&Building::ClickGain, vfxBuildingClickGain);
  tap(&Building::ClickLoss, vfxBuildingClickLoss);
}

// A selected target has no route to itself, and so sends nothing.
void PanelController_LevelUI::SendSelectedTo(const Building& target) {
  bool sent = false;
  // The |= has no short circuit, so every selected building gets its order even after one has
  // succeeded. The selection is cleared only after the loop that walks it, and is kept if nobody
  // could go.
  for (Building* home : _level._selectedBuildings) sent |= _level.Attack(*home, target);
  if (sent) _level.ClearSelectedBuildings();
}

void PanelController_LevelUI::OnClickToggleRewind() {
  // By now the click has flipped the toggle, so ShowMode turns it back to the mode in force.
  if (!_level.IsLoaded() || _level.HasOutcome()) return ShowMode();
  if (!toggleRewind->IsOn()) return SetExpertMode(false);
  const auto onAnswer = [this](DialogButton button) {
    if (button == DialogButton::Accept) SetExpertMode(true);
    // After a refusal the AI still plays, so this switches the toggle off again.
    ShowMode();
  };
  AskPlayer({ui::Localize("String_Common_Warning"),
             ui::Localize("String_Message_TurnOnExpert"),
             "Icon_Common_Sync_1_Warning",
             ownLayout,
             {this, onAnswer}});
}

void PanelController_LevelUI::SetExpertMode(bool expert) {
  _level.speed = expert ? kExpertSpeed : kAutoplaySpeed;
  // TakesOrders reads this flag, so it decides at once what touches do, while the speed changes
  // with it.
  _level.humanPlayer().AI = !expert;
}

void PanelController_LevelUI::ShowMode() {
  // The toggle holds no state of its own that counts; it repeats what TakesOrders says.
  if (toggleRewind) toggleRewind->SetOn(TakesOrders(), false);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
