// The screens that list the game's challenges and its tournaments, and their rows.
#pragma once

#include "framework/lifecycle/Item.h"
#include "model/ModelBody_Game.h"
#include "screens/lists/HostListScreen.h"

namespace Kelvane::Fenwar2 {

// A row takes no action of its own: a click is passed on with the row's model, and the subscribers
// decide what follows.
class Item_Challenge final : public Vesk::ItemFoot<Vesk::ModelFoot_Challenge> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  /// Shown only for a duel over a mission's score.
  Handle<ui::Button> buttonAction;
  Multicast<Vesk::ModelFoot_Challenge&> onClickButtonAction;

  // Needs a loaded row, since it dereferences the model.
  void OnClickButtonAction() { onClickButtonAction(*_model); }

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
  // Raised by the click alone. The row neither removes itself nor changes the tournament.
  Multicast<Vesk::ModelFoot_Tournament&> onClickButtonDismiss;

  void OnClickButtonDismiss() { onClickButtonDismiss(*_model); }

 protected:
  void OnLoad() override;
  void OnUnload() override;
};

class PanelController_Challenges final : public HostListScreen {
 public:
  PanelController_Challenges() : HostListScreen(Layout_Name::Common_Challenges, Vesk::ModelBody_Game::Body()) {}

 private:
  // Pairs the row type with the game's challenges, as they are at the time of the call. The base
  // class gets the same model body in the constructor.
  ListEntries Entries() override { return EntriesOf<Item_Challenge>(Vesk::ModelBody_Game::Body().Challenges()); }
};

class PanelController_Tournaments final : public HostListScreen {
 public:
  PanelController_Tournaments() : HostListScreen(Layout_Name::Common_Tournaments, Vesk::ModelBody_Game::Body()) {}

 private:
  // Differs from the challenges' list just in the row type and the collection.
  ListEntries Entries() override { return EntriesOf<Item_Tournament>(Vesk::ModelBody_Game::Body().Tournaments()); }
};

}  // namespace Kelvane::Fenwar2
