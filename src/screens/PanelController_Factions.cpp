/*
 * Runs the faction carousel: the rows in the scroll view, the factions' figures, and the layers
 * that move with the scroll at their own rates. OnLoadGame builds the rows in a routine and paints
 * the figures. When the list centres on a row, its name becomes currentFactionName, whose change
 * event centres the list if needed and asks ModelHandler_Faction for a load. Once a faction is
 * loaded, _headFaction holds it, and changes of its colour and level repaint its figures. Rows are
 * found by object name, which must equal the faction's name.
 */
#include "screens/PanelController_Factions.h"

#include "framework/util/VeskPalette.h"
#include "framework/util/VeskTools.h"
#include "handlers/ModelHandlers.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Scenes.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

// One rate for each entry of scrollViewLayers. OnAfterFrame walks that list by its own length, so
// a further layer needs a further rate.
constexpr float kParallaxRates[] = {1, 0.75f, 0.5f};
constexpr float kParallaxReach = 1500;
constexpr Color kUnstartedWarlord{0, 0, 0, 0.7f};

}  // namespace

void Item_Faction::OnLoad() {
  ItemHead::OnLoad();
  SetDelegate(buttonPlay, {this, &Item_Faction::OnClickButtonPlay});
  SetHeaderText(_model->HeaderText);
  SetDescriptionText(_model->DescriptionText);
}

void Item_Faction::OnUnload() {
  DelDelegate(buttonPlay);
  ItemHead::OnUnload();
}

void Item_Faction::SetHeaderText(std::string_view text) { SetText(labelHeader, text); }
void Item_Faction::SetDescriptionText(std::string_view text) { SetText(labelDescription, text); }
void Item_Faction::SetIconSpriteName(std::string name) { SetIcon(spriteIcon, std::move(name)); }

void Item_Faction::SetMainColor(Color color) {
  SetColor(labelHeader, color);
  SetColor(labelDescription, color);
}

void PanelController_Factions::OnLoad() {
  CoveredScreen::OnLoad();
  if (!goItemList) return;
  _scrollViewItemList = goItemList->GetInParents<ui::ScrollView>();
  _centerOnChildItemList = goItemList->Get<ui::CenterOnChild>();
  _gridItemList = goItemList->Get<ui::Grid>();
}

void PanelController_Factions::SetScrollViewDragEffect(ui::ScrollView::DragEffect effect) {
  if (_scrollViewItemList) _scrollViewItemList->dragEffect = effect;
}

void PanelController_Factions::OnBind() {
  CoveredScreen::OnBind();
  // OnLoad has to have found the component first, otherwise centring goes unheard.
  if (_centerOnChildItemList) _centerOnChildItemList->onCenter += {this, &PanelController_Factions::OnCenterItemList};
  // CoveredScreen, unlike MenuScreen, doesn't join the broadcasts itself.
  BindLayouts();
  ModelBody_Game::Body().LoadEvent += {this, &PanelController_Factions::OnLoadGame};
  ModelBody_Game::Body().UnloadEvent += {this, &PanelController_Factions::OnUnloadGame};
  ModelBody_Faction::Body().LoadEvent += {this, &PanelController_Factions::OnLoadFaction};
  ModelBody_Faction::Body().UnloadEvent += {this, &PanelController_Factions::OnUnloadFaction};
}

void PanelController_Factions::OnUnbind() {
  if (_centerOnChildItemList) _centerOnChildItemList->onCenter -= {this, &PanelController_Factions::OnCenterItemList};
  UnbindLayouts();
  ModelBody_Game::Body().LoadEvent -= {this, &PanelController_Factions::OnLoadGame};
  ModelBody_Game::Body().UnloadEvent -= {this, &PanelController_Factions::OnUnloadGame};
  ModelBody_Faction::Body().LoadEvent -= {this, &PanelController_Factions::OnLoadFaction};
  ModelBody_Faction::Body().UnloadEvent -= {this, &PanelController_Factions::OnUnloadFaction};
  CoveredScreen::OnUnbind();
}

void PanelController_Factions::OnLoadGame() {
  ModelBody_Game& game = ModelBody_Game::Body();
  game.currentFactionName.ChangeEvent += {this, &PanelController_Factions::OnChangeCurrentFactionName};
  // Ends a build that is still under way, so that two routines don't fill one grid.
  _updateFactions.Stop();
  _updateFactions = StartRoutine(UpdateFactions());
  // A neighbour slides into view before it is loaded, and must not change its look when it is.
  for (const auto& faction : game.Factions()) {
    UpdateFactionColors(*faction);
    UpdateWarlordLevel(*faction);
  }
}

void PanelController_Factions::OnUnloadGame() {
  ModelBody_Game::Body().currentFactionName.ChangeEvent -=
      {this, &PanelController_Factions::OnChangeCurrentFactionName};
}

void PanelController_Factions::OnLoadFaction() {
  // Kept so that OnUnloadFaction takes the handlers off this very object, whatever Head() gives by
  // then.
  _headFaction = ModelBody_Faction::Head();
  _headFaction->colorName.ChangeEvent += {this, &PanelController_Factions::OnChangeFactionColorName};
  _headFaction->level.ChangeEvent += {this, &PanelController_Factions::OnChangeFactionLevel};
}

void PanelController_Factions::OnUnloadFaction() {
  const auto faction = std::exchange(_headFaction, nullptr);
  if (!faction) return;
  faction->colorName.ChangeEvent -= {this, &PanelController_Factions::OnChangeFactionColorName};
  faction->level.ChangeEvent -= {this, &PanelController_Factions::OnChangeFactionLevel};
}

Routine PanelController_Factions::UpdateFactions() {
  if (!goItemTemplate || !_scrollViewItemList || !_centerOnChildItemList || !_gridItemList) co_return;
  const ModelBody_Game& game = ModelBody_Game::Body();
  ListEntries entries = EntriesOf<Item_Faction>(game.Factions());
  co_await BuildRows(*_gridItemList, goItemTemplate, std::move(entries));

  // Asked only after the rows are built, because the choice may have changed meanwhile and its row
  // must exist. The scroll moves against the row: a row at x = 800 needs the scroll at -800.
  const auto faction = game.CurrentFaction();
  if (const Object* current = faction ? VeskTools::Find(*goItemList, faction->Name()) : nullptr) {
    _scrollViewItemList->SetPosition(-Vec2(current->LocalPosition()));
  }
}

void PanelController_Factions::OnCenterItemList(Object* go) {
  // Once Play has been pressed, the faction that it was pressed for stays.
  if (!go || Scenes::IsChanging()) return;
  ModelBody_Game& game = ModelBody_Game::Body();
  // A centred object that isn't named after a faction changes nothing.
  if (game.GetFactionByName(go->name)) game.currentFactionName.SetValue(go->name);
}

void PanelController_Factions::OnChangeCurrentFactionName(IModel& /*owner*/, const std::string& /*factionName*/) {
  const auto current = ModelBody_Game::Body().CurrentFaction();
  if (!current) return;
  Object* row = goItemList ? VeskTools::Find(*goItemList, current->Name()) : nullptr;
  // After a swipe the row is centred already and nothing moves; after a change from elsewhere the
  // list goes to it. Without this test, centring and the change of name could set each other off.
  if (row && _centerOnChildItemList && _centerOnChildItemList->Centered() != row)
    _centerOnChildItemList->CenterOn(*row);
  // Choosing the loaded faction again makes no new request. While none is loaded, _headFaction is
  // null, so the current faction is asked for.
  if (_headFaction != current) ModelHandler_Faction::Instance().NeedLoad = true;
}

void PanelController_Factions::OnChangeFactionColorName(IModel& /*owner*/, const std::string& /*colorName*/) {
  // _headFaction isn't null here, because this handler is joined in OnLoadFaction and left in
  // OnUnloadFaction.
  UpdateFactionColors(*_headFaction);
}

void PanelController_Factions::OnChangeFactionLevel(IModel& /*owner*/, int /*level*/) {
  UpdateWarlordLevel(*_headFaction);
}

void PanelController_Factions::UpdateFactionColors(const ModelHead_Faction& faction) {
  const auto color = ModelBody_Game::Body().ColorOf(faction);
  if (!color) return;
  const Figures& figures = renderers[faction.Name()];
  // The warlord and the army take the same hue, and a faction may lack either.
  for (FigureRenderer* renderer : {figures.warlord.Get(), figures.army.Get()}) {
    if (renderer) renderer->material.SetColor("_HueColor", color->Color);
  }
}

void PanelController_Factions::UpdateWarlordLevel(const ModelHead_Faction& faction) {
  if (FigureRenderer* warlord = renderers[faction.Name()].warlord) {
    warlord->material.SetColor("_Color", faction.IsStarted() ? VeskPalette::White : kUnstartedWarlord);
  }
}

void PanelController_Factions::OnAfterFrame() {
  if (!_scrollViewItemList) return;
  // A scroll at -2000 counts as -1500, and the three rates then put the layers at -1500, -1125 and
  // -750.
  const float x = std::clamp(_scrollViewItemList->Position().x, -kParallaxReach, kParallaxReach);
  for (std::size_t i = 0; i < scrollViewLayers.size(); ++i) {
    if (scrollViewLayers[i]) scrollViewLayers[i]->SetLocalPosition(Vec3(x * kParallaxRates[i], 0, 0));
  }
}

}  // namespace Kelvane::Fenwar2
