/*
 * Presents the current faction's icon, text and colour, and stores the colour that the player
 * picks. OnBeforeShow and OnAfterHide start and stop the following of ModelBody_Faction, whose
 * load and unload events fill and blank the screen. Colour travels both ways: a toggle writes
 * colorName, and a change of colorName sets the toggle. Both ends first check whether the value is
 * already there, so the two don't chase each other.
 */
#include "screens/PanelController_FactionSettings.h"

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Input.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

void PanelController_FactionSettings::OnBind() {
  MenuScreen::OnBind();
  for (const auto& toggle : Toggles()) SetDelegate(toggle, &PanelController_FactionSettings::OnChangeItemColorToggle);
}

void PanelController_FactionSettings::OnUnbind() {
  FollowFaction(false);
  for (const auto& toggle : Toggles()) DelDelegate(toggle);
  MenuScreen::OnUnbind();
}

void PanelController_FactionSettings::OnFrame() {
  // A developer's key.
  if (Input::WasPressed(Key::N) && ModelBody_Faction::Head()) ModelBody_Faction::Head()->colorName.SetValue("Red");
}

void PanelController_FactionSettings::OnBeforeShow(const std::string& panelName) {
  MenuScreen::OnBeforeShow(panelName);
  // The base comes first here and last in OnAfterHide, so the handlers are joined and left while
  // the panel is active.
  FollowFaction(true);
}

void PanelController_FactionSettings::OnAfterHide(const std::string& panelName) {
  FollowFaction(false);
  MenuScreen::OnAfterHide(panelName);
}

void PanelController_FactionSettings::FollowFaction(bool follow) {
  // Lets calls repeat: hiding and then unbinding both pass false, and a second true would add the
  // handlers twice.
  if (std::exchange(_followsFaction, follow) == follow) return;
  ModelBody_Faction& faction = ModelBody_Faction::Body();
  if (follow) {
    faction.LoadEvent += {this, &PanelController_FactionSettings::OnLoadFaction};
    faction.UnloadEvent += {this, &PanelController_FactionSettings::OnUnloadFaction};
  } else {
    faction.LoadEvent -= {this, &PanelController_FactionSettings::OnLoadFaction};
    faction.UnloadEvent -= {this, &PanelController_FactionSettings::OnUnloadFaction};
  }
}

void PanelController_FactionSettings::OnLoadFaction() {
  ModelHead_Faction& faction = *ModelBody_Faction::Head();
  faction.colorName.ChangeEvent += {this, &PanelController_FactionSettings::OnChangeFactionColorName};
  // Each of a description's eight placeholders ends a stretch of colour.
  const std::vector<FormatArgument> colorEnds(8, "[-]");
  const std::string description = VeskTools::TryFormat(faction.DescriptionText, std::span(colorEnds));
  SetSpriteFactionIconSpriteName(faction.Icon3dSpriteName);
  SetLabelFactionText(faction.HeaderText + "\n" + description);
}

void PanelController_FactionSettings::OnUnloadFaction() {
  SetSpriteFactionIconSpriteName("Icon_Common_Spinner_1");
  SetLabelFactionText("...");
  // Head() must still give the faction that OnLoadFaction subscribed to, or the handler would stay
  // on the old one.
  ModelBody_Faction::Head()->colorName.ChangeEvent -=
      {this, &PanelController_FactionSettings::OnChangeFactionColorName};
}

void PanelController_FactionSettings::OnChangeFactionColorName(IModel& /*owner*/, const std::string& /*colorName*/) {
  const auto shown = ModelBody_Game::Body().ColorOf(*ModelBody_Faction::Head());
  if (!goItemColorList || !shown) return;
  auto* toggle = VeskTools::Find<ui::Toggle>(*goItemColorList, shown->Name());
  // Showing a colour that stands in for a missing one must not store it in the player's place.
  if (toggle && !toggle->IsOn()) toggle->SetOn(true, /*notify=*/false);
}

void PanelController_FactionSettings::OnChangeItemColorToggle() {
  const ui::Toggle* toggle = ui::Toggle::Current();
  // Picking blue while red is on changes two toggles of the group, and all of them share this
  // handler. Only the one that is now on counts; the one going off is skipped.
  if (!toggle || !toggle->IsOn() || !ModelBody_Faction::Body().IsLoaded()) return;
  VeskFieldString& colorName = ModelBody_Faction::Head()->colorName;
  if (colorName.Value() != toggle->Owner().name) colorName.SetValue(toggle->Owner().name);
}

}  // namespace Kelvane::Fenwar2
