// The screen that presents the current faction and lets the player choose its colour.
#pragma once

#include <array>

#include "framework/model/IModel.h"
#include "screens/PanelController.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

/// It follows the faction only while it is shown.
class PanelController_FactionSettings final : public MenuScreen {
 public:
  /// The parent of the toggles, which form one group. Each is named after the game's colour that it chooses.
  Handle<Object> goItemColorList;
  Handle<ui::Toggle> toggleRed, toggleOrange, toggleYellow, toggleGreen, toggleCyan, toggleBlue, togglePink,
      toggleViolet;
  Handle<ui::SpriteWidget> spriteFactionIcon;
  Handle<ui::Label> labelFactionDesc;

  PanelController_FactionSettings() : MenuScreen(Layout_Name::Common_FactionSettings) {}

  void SetSpriteFactionIconSpriteName(std::string name) { SetIcon(spriteFactionIcon, std::move(name)); }
  void SetLabelFactionText(std::string_view text) { SetText(labelFactionDesc, text); }

 protected:
  void OnBind() override;
  void OnUnbind() override;
  void OnFrame() override;
  void OnBeforeShow(const std::string& panelName) override;
  void OnAfterHide(const std::string& panelName) override;

 private:
  auto Toggles() const {
    return std::array{toggleRed,  toggleOrange, toggleYellow, toggleGreen,
                      toggleCyan, toggleBlue,   togglePink,   toggleViolet};
  }

  void FollowFaction(bool follow);
  void OnLoadFaction();
  void OnUnloadFaction();
  void OnChangeFactionColorName(Vesk::IModel& owner, const std::string& colorName);
  void OnChangeItemColorToggle();

  bool _followsFaction = false;
};

}  // namespace Kelvane::Fenwar2
