// The messages that the player has been shown, and the notes that teach the game.
#pragma once

#include "framework/lifecycle/Item.h"
#include "model/ModelFoot_Message.h"
#include "model/Teaching.h"
#include "screens/lists/HostListScreen.h"

namespace Kelvane::Fenwar2 {

class Item_Message final : public Vesk::ItemFoot<Vesk::ModelFoot_Message> {
 public:
  /// Gets the message's kind, which is of interest to developers only.
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  /// Marks the message as seen. The row stays.
  Handle<ui::Button> buttonDismiss;

  Delegate<Vesk::ModelFoot_Message&> onClickButtonDismiss;

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnClickButtonDismiss();
};

/// Follows the faction's loads, which come after the game's, because the texts are written in its colour.
class PanelController_Messages final : public HostListScreen {
 public:
  Handle<Item_SmartButton> buttonNotes;

  PanelController_Messages();

 protected:
  void OnBind() override;
  void OnUnbind() override;
  void OnFrame() override;
  ListEntries Entries() override;

 private:
  void OnClickButtonNotes() { Manager_Layouts::Instance().Show(Layout_Name::Common_Notes); }

  std::ptrdiff_t _listedCount = 0;
};

class Item_Note final : public Vesk::ItemFoot<Vesk::ModelFoot_Note> {
 public:
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;

 protected:
  void OnLoad() override;
};

class PanelController_Notes final : public HostListScreen {
 public:
  PanelController_Notes();

 protected:
  ListEntries Entries() override;
};

}  // namespace Kelvane::Fenwar2
