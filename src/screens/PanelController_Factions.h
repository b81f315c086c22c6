// The faction carousel: the row that comes to rest in the middle becomes the game's current faction.
#pragma once

#include <array>
#include <map>

#include "framework/lifecycle/Item.h"
#include "model/ModelHead_Faction.h"
#include "platform/graphics/Renderers.h"
#include "screens/ListScreen.h"

namespace Kelvane::Fenwar2 {

class Item_Faction final : public Vesk::ItemHead<Vesk::ModelHead_Faction> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  /// Does nothing: a faction is chosen by centring its row.
  Handle<ui::Button> buttonPlay;

  void SetHeaderText(std::string_view text);
  void SetDescriptionText(std::string_view text);
  void SetIconSpriteName(std::string name);
  void SetMainColor(Color color);

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnClickButtonPlay() {}
};

class PanelController_Factions final : public CoveredScreen {
 public:
  /// Either may be absent.
  struct Figures {
    Handle<FigureRenderer> warlord;
    Handle<FigureRenderer> army;
  };

  Template goItemTemplate;
  /// The parent of the rows, with a grid and a centring component, inside a scroll view.
  Handle<Object> goItemList;
  /// The background, from near to far.
  std::array<Handle<Object>, 3> scrollViewLayers;
  /// By faction name.
  std::map<std::string, Figures> renderers;

  PanelController_Factions() : CoveredScreen(Layout_Name::Singleplayer_Game_Factions) {}

  void SetScrollViewDragEffect(ui::ScrollView::DragEffect effect);

 protected:
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;
  void OnAfterFrame() override;

 private:
  void OnLoadGame();
  void OnUnloadGame();
  void OnLoadFaction();
  void OnUnloadFaction();
  Routine UpdateFactions();
  void OnCenterItemList(Object* go);
  void OnChangeCurrentFactionName(Vesk::IModel& owner, const std::string& factionName);
  void OnChangeFactionColorName(Vesk::IModel& owner, const std::string& colorName);
  void OnChangeFactionLevel(Vesk::IModel& owner, int level);
  void UpdateFactionColors(const Vesk::ModelHead_Faction& faction);
  void UpdateWarlordLevel(const Vesk::ModelHead_Faction& faction);

  Handle<ui::ScrollView> _scrollViewItemList;
  Handle<ui::CenterOnChild> _centerOnChildItemList;
  Handle<ui::Grid> _gridItemList;
  std::shared_ptr<Vesk::ModelHead_Faction> _headFaction;
  RoutineHandle _updateFactions;
};

}  // namespace Kelvane::Fenwar2
