// The screens that list the game's challenges and its tournaments, and their rows.
#pragma once

#include "framework/lifecycle/Item.h"
#include "model/ModelBody_Game.h"
#include "screens/ListScreen.h"

namespace Kelvane::Fenwar2 {

class Item_Challenge final : public Vesk::ItemFoot<Vesk::ModelFoot_Challenge> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  /// Shown only for a duel over a mission's score.
  Handle<ui::Button> buttonAction;
  Multicast<Vesk::ModelFoot_Challenge&> onClickButtonAction;

 protected:
  void OnLoad() override;
  void OnUnload() override;
};

class Item_Tournament final : public Vesk::ItemFoot<Vesk::ModelFoot_Tournament> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<ui::Button> buttonDismiss;
  Multicast<Vesk::ModelFoot_Tournament&> onClickButtonDismiss;

 protected:
  void OnLoad() override;
  void OnUnload() override;
};

/// Built anew whenever the game host loads.
class ContestsScreen : public ListScreen {
 protected:
  using ListScreen::ListScreen;

  void OnBind() override;
  void OnUnbind() override;

 private:
  void OnLoadGame() { Rebuild(); }
};

class PanelController_Challenges final : public ContestsScreen {
 public:
  PanelController_Challenges() : ContestsScreen(Layout_Name::Common_Challenges) {}

 private:
  ListEntries Entries() override { return EntriesOf<Item_Challenge>(Vesk::ModelBody_Game::Body().Challenges()); }
};

class PanelController_Tournaments final : public ContestsScreen {
 public:
  PanelController_Tournaments() : ContestsScreen(Layout_Name::Common_Tournaments) {}

 private:
  ListEntries Entries() override { return EntriesOf<Item_Tournament>(Vesk::ModelBody_Game::Body().Tournaments()); }
};

}  // namespace Kelvane::Fenwar2
