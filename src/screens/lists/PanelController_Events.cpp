/*
 * Builds a row for every event of the faction, running or not, and lets each row switch its own
 * object on and off as the event's state changes. A row that comes or goes asks the grid for a new
 * layout. When the grid has laid itself out, the panel centers the row that CurrentName picks.
 */
#include "screens/lists/PanelController_Events.h"

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

template <class Clause, class Describe>
std::string LinesOf(const std::vector<Clause>& clauses, Describe describe) {
  std::string lines;
  // The first clause is known by its address, so equal clauses still get their line breaks. Two
  // clauses give "A\nB", and an empty vector gives an empty text.
  for (const Clause& clause : clauses) lines += (&clause == clauses.data() ? "" : "\n") + std::invoke(describe, clause);
  return lines;
}

}  // namespace

void Item_Event::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(buttonDismiss, {this, &Item_Event::OnClickButtonDismiss});
  _model->state.ChangeEvent += {this, &Item_Event::OnChangeEventState};
}

void Item_Event::OnUnload() {
  DelDelegate(buttonDismiss);
  _model->state.ChangeEvent -= {this, &Item_Event::OnChangeEventState};
  ItemFoot::OnUnload();
}

void Item_Event::OnChangeEventState(IModel& /*owner*/, int /*state*/) {
  // Acts only when the row's visibility really has to change, which spares the grid a new layout
  // at other state changes.
  if (Owner().IsActive() != _model->IsRunning()) {
    Owner().SetActive(_model->IsRunning());
    if (auto* grid = Owner().GetInParents<ui::Grid>()) grid->RepositionLater();
  }
  SetText(labelHeader, LinesOf(_model->changesLongForCompleted(), &ModelFoot_Event::ChangeLong::GetChangeText));
  SetText(labelDescription, LinesOf(_model->targetsForCompleted(), &ModelFoot_Event::TargetLong::GetTargetText));
}

PanelController_Events::PanelController_Events()
    : HostListScreen(Layout_Name::Common_Events, ModelBody_Faction::Body()) {}

void PanelController_Events::OnBind() {
  HostListScreen::OnBind();
  // Centering waits for this event because a row's place is settled only once the grid has
  // arranged the rows.
  if (_gridItemList) _gridItemList->onReposition += {this, &PanelController_Events::OnRepositionGridItemList};
  SetDelegate(buttonChallenges, &PanelController_Events::OnClickButtonChallenges);
  SetDelegate(buttonTournaments, &PanelController_Events::OnClickButtonTournaments);
}

void PanelController_Events::OnUnbind() {
  if (_gridItemList) _gridItemList->onReposition -= {this, &PanelController_Events::OnRepositionGridItemList};
  DelDelegate(buttonChallenges);
  DelDelegate(buttonTournaments);
  HostListScreen::OnUnbind();
}

void PanelController_Events::OnBeforeShow(const std::string& panelName) {
  HostListScreen::OnBeforeShow(panelName);
  // Asks for a layout even when no row has changed, so that showing the panel again brings the
  // current event back to the center.
  if (_gridItemList) _gridItemList->RepositionLater();
}

ListEntries PanelController_Events::Entries() { return EntriesOf<Item_Event>(ModelBody_Faction::Body().Events()); }

std::string PanelController_Events::CurrentName() {
  const ModelBody_Faction& faction = ModelBody_Faction::Body();
  if (const auto current = faction.CurrentEvent(); current && current->IsRunning()) return current->Name();
  // Stays in the order of the faction's list. The name is empty when no event runs.
  const auto first = std::ranges::find_if(faction.Events(), &ModelFoot_Event::IsRunning);
  return first == faction.Events().end() ? std::string() : (*first)->Name();
}

void PanelController_Events::OnRepositionGridItemList() {
  Object* row = VeskTools::Find(*goItemList, CurrentName());
  if (row && _centerOnChildItemList) _centerOnChildItemList->CenterOn(*row);
}

}  // namespace Kelvane::Fenwar2
