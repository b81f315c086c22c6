// The campaign map: the loaded campaign's picture over the sea, with a button for each opened level.
#pragma once

#include "framework/lifecycle/Item.h"
#include "model/ModelHead_Faction.h"
#include "model/ModelHead_Level.h"
#include "platform/ui/ScrollView.h"
#include "screens/PanelController.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

class ItemButton_Level final : public Vesk::ItemHead<Vesk::ModelHead_Level> {
 public:
  /// All of one group.
  Handle<ui::Toggle> toggle;
  /// Shown only while the level is selected, like the glow.
  Handle<ui::Button> buttonPlay;
  Handle<ui::SpriteWidget> spriteFrame;
  Handle<ui::SpriteWidget> spriteState;
  /// Each optional: the record's name, the level's number in its campaign, and its name in the player's language.
  Handle<ui::Label> labelDescription;
  Handle<ui::Label> labelNumber;
  Handle<ui::Label> labelTitle;
  Handle<ParticleSystem> vfxGlow;
  Delegate<Vesk::ModelHead_Level&> onClickButtonPlay;
  /// When the level becomes the selected one.
  Delegate<Vesk::ModelHead_Level&> onChangeToggle;

  void SetLabelDescriptionText(std::string_view text) { SetText(labelDescription, text); }
  void SetSpriteStateSpriteName(std::string name) { SetIcon(spriteState, std::move(name)); }
  void SetSpriteFrameColor(Color color) { SetColor(spriteFrame, color); }
  void SetToggleStartsActive(bool on);

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnChangeState(Vesk::IModel& owner, int value);
  void OnChangeColorName(Vesk::IModel& owner, const std::string& colorName);
  void OnChangeToggle();
  void OnClickButtonPlay();
  void TintFrame();

  std::shared_ptr<Vesk::ModelHead_Faction> _faction;
};

class PanelController_Levels final : public CoveredScreen {
 public:
  Template goItemButtonTemplate;
  /// The parent of the buttons, inside a scroll view. Its space is the map's.
  Handle<Object> goItemButtonList;
  Handle<ui::TextureWidget> textureSeabed;
  Handle<ui::TextureWidget> textureCampaign;

  PanelController_Levels() : CoveredScreen(Layout_Name::Singleplayer_Campaign_Levels) {}

  void SetScrollViewDragEffect(ui::ScrollView::DragEffect effect);

 protected:
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;
  void OnShow(Layout_Name layout, const std::string& args) override;
  void OnFrame() override;

 private:
  void OnLoadCampaign();
  void OnUnloadCampaign();
  Routine UpdateLevels();
  Routine AddButtons();
  void SizeTextures();
  void OnChangeToggle(Vesk::ModelHead_Level& info);
  void OnClickButtonPlay(Vesk::ModelHead_Level& info);

  Handle<ui::ScrollView> _scrollViewItemList;
  RoutineHandle _updateLevels;
};

}  // namespace Kelvane::Fenwar2
