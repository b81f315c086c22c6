// The list of the current faction's running events: what each brings, and what it asks.
#pragma once

#include "framework/lifecycle/Item.h"
#include "framework/model/ModelFoot_Event.h"
#include "screens/lists/HostListScreen.h"

namespace Kelvane::Fenwar2 {

/// Active only while its event runs.
class Item_Event final : public Vesk::ItemFoot<Vesk::ModelFoot_Event> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<ui::Button> buttonDismiss;

  Delegate<Vesk::ModelFoot_Event&> onClickButtonDismiss;

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnClickButtonDismiss() { onClickButtonDismiss(*_model); }
  void OnChangeEventState(Vesk::IModel& owner, int state);
};

class PanelController_Events final : public HostListScreen {
 public:
  Handle<Item_SmartButton> buttonChallenges;
  Handle<Item_SmartButton> buttonTournaments;

  PanelController_Events();

 protected:
  void OnBind() override;
  void OnUnbind() override;
  void OnBeforeShow(const std::string& panelName) override;
  ListEntries Entries() override;
  /// The faction's current event if that runs, else the first that does.
  std::string CurrentName() override;

 private:
  void OnRepositionGridItemList();
  void OnClickButtonChallenges() { Manager_Layouts::Instance().Show(Layout_Name::Common_Challenges); }
  void OnClickButtonTournaments() { Manager_Layouts::Instance().Show(Layout_Name::Common_Tournaments); }
};

}  // namespace Kelvane::Fenwar2
