// The list of the game's achievements.
#pragma once

#include "framework/lifecycle/Item.h"
#include "model/ModelFoot_Achievement.h"
#include "screens/lists/HostListScreen.h"

namespace Kelvane::Fenwar2 {

/// Only shows: the game host pays the rewards.
class Item_Achievement final : public Vesk::ItemFoot<Vesk::ModelFoot_Achievement> {
 public:
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<ui::SpriteWidget> spriteDifficulty;
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::Label> labelReward;
  Handle<ui::ProgressBar> sliderLevelProgress;

  /// For a developer's control: advances the achievement by a tenth.
  void OnClickTest(Object& go);

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnChangeCounter(Vesk::IModel& owner, int counter);
};

class PanelController_Achievements final : public HostListScreen {
 public:
  PanelController_Achievements();

 protected:
  ListEntries Entries() override;
  std::string CurrentName() override;
};

}  // namespace Kelvane::Fenwar2
