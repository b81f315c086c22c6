// The screen before the battle: the level's name, its reward, a hint, and videos that fill the energy bars.
#pragma once

#include "scene/screens/LevelScreen.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

class PanelController_Briefing final : public LevelScreen {
 public:
  PanelController_Briefing();

  Handle<ui::Label> labelDescription;
  Handle<ui::Label> labelReward;
  Handle<Item_SmartButton> buttonAdBonusExtraEnergy, buttonAdBonusMagicEnergy;

 protected:
  void OnLoad() override;
  void OnUnload() override;
  void OnClickButtonPrev() override;
  void OnClickButtonNext() override;

 private:
  void OnLoadedLevel();
  void RequestHint() const;
  void AdBonusExtraEnergy();
  void AdBonusMagicEnergy();
  void FillExtraEnergy();
  void FillMagicEnergy();
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
