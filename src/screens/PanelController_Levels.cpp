/*
 * Shows the loaded campaign as a picture over the sea, with a toggle button for each level record.
 * A campaign load starts one routine, which sizes and shows the two textures, makes the buttons
 * over several frames and then switches on the current level's toggle. A button reports selection
 * and play through its two delegates, and the panel writes the level's name to the campaign's
 * currentLevelName. The routine reads the campaign across many frames, so it is stopped when the
 * campaign unloads.
 */
#include "screens/PanelController_Levels.h"

#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/util/VeskPalette.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Resources.h"
#include "platform/graphics/ParticleSystem.h"
#include "screens/Scene_Name.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

constexpr int kButtonsPerFrame = 3;
constexpr float kSpringStrength = 8;

// The two land hints need a campaign without a finished level. The money hint comes at 5, 15, 25
// and so on finished levels, and is requested at every load of the map while the count stands
// there.
void RequestHints(const ModelBody_Campaign& campaign) {
  ModelBody_Game& game = ModelBody_Game::Body();
  const int played = campaign.GetLevelFinishedCount();
  const auto isNew = [&](std::string_view kind) {
    return played == 0 && campaign.HostName().find(kind) != std::string::npos;
  };
  if (isNew("0xx")) game.RequestMessage("GrabSmallLand");
  if (isNew("1xx")) game.RequestMessage("GrabLargeLand");
  if (played % 10 == 5) game.RequestMessage("UseMoney");
}

// The path is taken by value because the coroutine outlives the caller's expression.
Routine ShowMaterial(Handle<ui::TextureWidget> widget, std::string path) {
  const ResourceRequest<Material> request = Resources::LoadAsync<Material>(path);
  while (!request.IsDone()) co_await NextFrame{};
  // The widget may have been destroyed while the material was loading.
  if (!widget) co_return;
  if (const auto material = request.Get()) {
    widget->material = material;
    widget->texture = material->MainTexture();
  }
  widget->Owner().SetActive(true);
}

}  // namespace

// Sets what stays fixed for the record. What depends on the level's state or the faction's colour
// is set by the two change handlers, and _faction is fetched before they are subscribed because
// both tint by it.
void ItemButton_Level::OnLoad() {
  ItemHead::OnLoad();
  SetDelegate(toggle, {this, &ItemButton_Level::OnChangeToggle});
  SetDelegate(buttonPlay, {this, &ItemButton_Level::OnClickButtonPlay});
  _faction = ModelBody_Faction::Head();
  _model->state.ChangeEvent += {this, &ItemButton_Level::OnChangeState};
  if (_faction) _faction->colorName.ChangeEvent += {this, &ItemButton_Level::OnChangeColorName};
  // Ids count from 0, so the level with id 0 is shown as 1.
  SetText(labelNumber, std::to_string(_model->id + 1));
  SetText(labelTitle, Localized("String_Level_Header_" + _model->Name()));
  Owner().SetLocalPosition(Vec3(_model->Position, 0));
}

// Unsubscribes from the faction kept since OnLoad, not from ModelBody_Faction::Head(), which may
// have changed since. The base class comes last, as _model is still needed here.
void ItemButton_Level::OnUnload() {
  DelDelegate(toggle);
  DelDelegate(buttonPlay);
  if (_model) _model->state.ChangeEvent -= {this, &ItemButton_Level::OnChangeState};
  if (_faction) _faction->colorName.ChangeEvent -= {this, &ItemButton_Level::OnChangeColorName};
  _faction.reset();
  ItemHead::OnUnload();
}

void ItemButton_Level::SetToggleStartsActive(bool on) {
  if (toggle) toggle->startsOn = on;
}

// Reads everything from _model and ignores the event's value. A level that is not opened keeps its
// button, but inactive, so opening it later needs no new button.
void ItemButton_Level::OnChangeState(IModel& /*owner*/, int /*value*/) {
  TintFrame();
  SetSpriteStateSpriteName(_model->GetSpriteStateName(ModelBody_Faction::Body().GetPlayerSkillValue()));
  SetLabelDescriptionText(_model->Name());
  Owner().SetActive(_model->IsOpened());
}

void ItemButton_Level::OnChangeColorName(IModel& /*owner*/, const std::string& /*colorName*/) { TintFrame(); }

// Gray stands for three cases: no faction, no colour found for it, or a level not yet started.
void ItemButton_Level::TintFrame() {
  const auto color = _faction ? ModelBody_Game::Body().ColorOf(*_faction) : nullptr;
  SetSpriteFrameColor(color && _model->IsStarted() ? color->Color : VeskPalette::Gray);
}

// Runs for the button that goes off as well as for the one that comes on; the panel hears of the
// second alone.
void ItemButton_Level::OnChangeToggle() {
  SetActive(vfxGlow, toggle->IsOn());
  SetActive(buttonPlay, toggle->IsOn());
  if (!toggle->IsOn()) return;
  // Its play button must not lie under a neighbour.
  Owner().SetSiblingIndex(Owner().Parent()->Children().size() - 1);
  onChangeToggle(*_model);
}

void ItemButton_Level::OnClickButtonPlay() { onClickButtonPlay(*_model); }

void PanelController_Levels::OnLoad() {
  CoveredScreen::OnLoad();
  if (goItemButtonList) _scrollViewItemList = goItemButtonList->GetInParents<ui::ScrollView>();
}

void PanelController_Levels::SetScrollViewDragEffect(ui::ScrollView::DragEffect effect) {
  if (_scrollViewItemList) _scrollViewItemList->dragEffect = effect;
}

void PanelController_Levels::OnBind() {
  CoveredScreen::OnBind();
  // Both pictures stay hidden until ShowMaterial has their material, and they are hidden before a
  // load can be reported.
  SetActive(textureSeabed, false);
  SetActive(textureCampaign, false);
  ModelBody_Campaign::Body().LoadEvent += {this, &PanelController_Levels::OnLoadCampaign};
  ModelBody_Campaign::Body().UnloadEvent += {this, &PanelController_Levels::OnUnloadCampaign};
  BindLayouts();
}

void PanelController_Levels::OnUnbind() {
  ModelBody_Campaign::Body().LoadEvent -= {this, &PanelController_Levels::OnLoadCampaign};
  ModelBody_Campaign::Body().UnloadEvent -= {this, &PanelController_Levels::OnUnloadCampaign};
  UnbindLayouts();
  CoveredScreen::OnUnbind();
}

// The base class is given ownLayout in place of the navigator's layout, so it treats the two
// alike.
void PanelController_Levels::OnShow(Layout_Name layout, const std::string& args) {
  CoveredScreen::OnShow(layout == Layout_Name::Singleplayer_Campaign_Navigator ? ownLayout : layout, args);
}

// The window may be resized at any time.
void PanelController_Levels::OnFrame() {
  if (ModelBody_Campaign::Body().IsLoaded()) SizeTextures();
}

void PanelController_Levels::OnLoadCampaign() {
  // After a change of campaign the scene opens with the old one still loaded.
  if (ModelBody_Campaign::Head() != ModelBody_Faction::Body().CurrentCampaign()) return;
  RequestHints(ModelBody_Campaign::Body());
  // Two routines running at once would both fill the same button list.
  _updateLevels.Stop();
  _updateLevels = StartRoutine(UpdateLevels());
}

void PanelController_Levels::OnUnloadCampaign() { _updateLevels.Stop(); }

// The seabed is larger than the map by one window: a map of 2000 by 1000 in a window of 800 by 600
// gets a seabed of 2800 by 1600. Sizes are cut to whole units.
void PanelController_Levels::SizeTextures() {
  if (!textureSeabed || !textureCampaign || !_scrollViewItemList) return;
  const Vec2 size = ModelBody_Campaign::Body().Size;
  textureSeabed->SetSize(glm::trunc(size + _scrollViewItemList->WindowSize()));
  textureCampaign->SetSize(glm::trunc(size));
}

// The steps run strictly one after another: sea, map, buttons, selection. The current level can be
// looked up only once AddButtons has finished.
Routine PanelController_Levels::UpdateLevels() {
  if (!goItemButtonTemplate || !_scrollViewItemList) co_return;
  const ModelBody_Campaign& campaign = ModelBody_Campaign::Body();
  SizeTextures();
  const std::string seaPath = "Materials/Campaign_UI_Seabed+FX_TileDistorted";
  const std::string mapPath = "Materials/Campaign_" + campaign.Postfix + "_UI_Map+UI_SpriteColored";
  co_await ShowMaterial(textureSeabed, seaPath);
  co_await ShowMaterial(textureCampaign, mapPath);
  co_await AddButtons();

  const auto level = campaign.CurrentLevel();
  const Object* current = level ? VeskTools::Find(*goItemButtonList, level->Name()) : nullptr;
  if (const auto* button = current ? current->Get<ItemButton_Level>() : nullptr; button && button->toggle) {
    // Switching the toggle on takes the same way as a tap, through OnChangeToggle, so the view
    // also springs to the level.
    button->toggle->SetOn(true);
  }
  _scrollViewItemList->RestrictWithinBounds();
}

Routine PanelController_Levels::AddButtons() {
  const Records<ModelHead_Level> levels = ModelBody_Campaign::Body().Levels();
  VeskTools::DestroyAllChildren(*goItemButtonList);
  // Gives the old buttons a frame to go before new ones with the same names arrive.
  co_await NextFrame{};

  int added = 0;
  for (const auto& level : levels) {
    if (auto* button = goItemButtonTemplate.Instantiate(goItemButtonList).Get<ItemButton_Level>()) {
      button->Load(level);
      button->onChangeToggle = {this, &PanelController_Levels::OnChangeToggle};
      button->onClickButtonPlay = {this, &PanelController_Levels::OnClickButtonPlay};
    }
    // Spreads the work: with 10 levels it pauses after the 3rd, 6th and 9th button.
    if (++added % kButtonsPerFrame == 0) co_await NextFrame{};
  }
  co_await NextFrame{};
}

void PanelController_Levels::OnChangeToggle(ModelHead_Level& info) {
  // The content moves against the level's position: for a level at (300, -120) it springs to
  // (-300, 120), which brings that point to the view's origin.
  _scrollViewItemList->SpringTo(-info.Position, kSpringStrength);
  ModelBody_Campaign::Body().currentLevelName.SetValue(info.Name());
}

void PanelController_Levels::OnClickButtonPlay(ModelHead_Level& info) {
  // The name must be set before the level scene is loaded.
  ModelBody_Campaign::Body().currentLevelName.SetValue(info.Name());
  Manager_Scenes::Instance().LoadScene(kSceneLevel);
}

}  // namespace Kelvane::Fenwar2
