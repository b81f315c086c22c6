/*
 * Draws a skill twice, as a card with an offer and as a small toggle button, and keeps both in
 * step with the skill's level. A card also follows the event named after its skill, whose targets
 * it lists while the skill is locked. The cards and buttons change no skill themselves: clicks and
 * toggles go out through delegates to the screen that owns them.
 */
#include "screens/skills/Item_Skill.h"

#include "framework/util/VeskPalette.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "screens/PanelController.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

void SkillCard::SetMainColor(Color color) {
  for (ui::Label* label : {labelHeader.Get(), labelDescription.Get(), labelValue.Get()}) SetColor(label, color);
  SetColor(spriteIcon, color);
}

void SkillCard::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(buttonUpgrade, {this, &SkillCard::OnClickButtonUpgrade});
  SetDelegate(buttonClose, {this, &SkillCard::OnClickButtonClose});
  // Looked up before the level handler is added, since ShowLocked reads it. It may be null, and
  // then the card has no targets to list.
  _event = ModelBody_Faction::Body().GetEventByName(_model->Name());
  if (_event) _event->state.ChangeEvent += {this, &SkillCard::OnChangeEventState};
  _model->level.ChangeEvent += {this, &SkillCard::OnChangeLevel};
  SetText(labelHeader, _model->HeaderText);
  SetText(labelDescription, _model->DescriptionText);
  SetIcon(spriteIcon, _model->IconSpriteName);
}

void SkillCard::OnUnload() {
  DelDelegate(buttonUpgrade);
  DelDelegate(buttonClose);
  if (_event) _event->state.ChangeEvent -= {this, &SkillCard::OnChangeEventState};
  // Released only after the handler is off, because the event is reached through this pointer.
  _event.reset();
  _model->level.ChangeEvent -= {this, &SkillCard::OnChangeLevel};
  ItemFoot::OnUnload();
}

// An event says nothing when only some of its targets are met, as by the upgrade of the card next door.
void SkillCard::OnFrame() {
  // Compares with the count that was last drawn. When the first of two targets is met, 1 differs
  // from 0 and the text is written again; ShowLocked then stores 1, and the next frame does
  // nothing.
  if (_event && _model->IsLocked() && MetTargetCount() != _shownMetTargetCount) ShowLocked();
}

std::ptrdiff_t SkillCard::MetTargetCount() const {
  return _event ? std::ranges::count_if(_event->targetsForCompleted(), &ModelFoot_Event::TargetLong::done) : 0;
}

void SkillCard::OnChangeLevel(IModel& /*owner*/, int /*level*/) {
  // A finished skill has nothing left to buy, so its button goes and only the maximum value stays.
  // The tests below run from the furthest state back to locked, and the first that holds decides.
  SetActive(buttonUpgrade, !_model->IsFinished());
  const std::string price = Format("{0}[Currency_Coins]", _model->UpgradeCostInCoins());
  if (_model->IsFinished()) {
    SetText(labelValue, _model->MaximumValueText());
  } else if (_model->IsStarted()) {
    ShowOffer(_model->CurrentAndNextValueText(), "Icon_Common_DoubleArrow_1_Up", price);
  } else if (_model->IsOpened()) {
    ShowOffer(Localized("String_Common_UnlockNow"), "Icon_Common_Lock_1_Open", price);
  } else {
    ShowLocked();
  }
}

void SkillCard::OnChangeEventState(IModel& /*owner*/, int /*state*/) {
  // Only a locked card shows targets; in the other states its text depends on the level alone.
  if (_model->IsLocked()) ShowLocked();
}

void SkillCard::ShowOffer(std::string_view value, std::string_view buttonSprite, std::string_view buttonText) {
  SetText(labelValue, value);
  // The value is written first, so a view without an upgrade button still shows it.
  if (!buttonUpgrade) return;
  buttonUpgrade->SetSpriteCaptionSpriteName(buttonSprite);
  buttonUpgrade->SetLabelCaptionText(buttonText);
}

void SkillCard::ShowLocked() {
  _shownMetTargetCount = MetTargetCount();
  std::string targets;
  if (_event) {
    // Each target brings its own leading line break, so two give "\nA\nB". Without an event the
    // text stays empty.
    for (const auto& target : _event->targetsForCompleted()) targets += "\n" + target.GetTargetText();
  }
  ShowOffer(VeskTools::TryFormat(Localized("String_Message_SkillNotAvailable"), targets), "Icon_Common_Menu_1_Square",
            Localized("String_Common_Task"));
}

void SkillButton::SetMainColor(Color color) {
  SetIconColor(color);
  SetDescriptionColor(color);
}

void SkillButton::SetIconColor(Color color) { SetColor(spriteIcon, color); }

void SkillButton::SetDescriptionColor(Color color) { SetColor(labelDescription, color); }

void SkillButton::SetToggleStartsActive(bool on) {
  if (toggle) toggle->startsOn = on;
}

void SkillButton::SetToggleState(bool on) {
  // The second argument keeps the toggle from reporting the change, so the highlight that
  // OnChangeToggle draws isn't updated by this call.
  if (toggle) toggle->SetOn(on, false);
}

void SkillButton::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(toggle, {this, &SkillButton::OnChangeToggle});
  _model->level.ChangeEvent += {this, &SkillButton::OnChangeLevel};
}

void SkillButton::OnUnload() {
  DelDelegate(toggle);
  _model->level.ChangeEvent -= {this, &SkillButton::OnChangeLevel};
  ItemFoot::OnUnload();
}

void SkillButton::OnChangeLevel(IModel& /*owner*/, int level) {
  SetMainColor(_model->IsOpened() ? VeskPalette::White : VeskPalette::Gray);
  SetIcon(spriteIcon, _model->IconSpriteName);
  // Levels below `kStarted` show a dash instead of a number.
  SetText(labelDescription, level >= Progress::kStarted ? std::to_string(level) : "-");
}

void SkillButton::OnChangeToggle() {
  constexpr float kChosenAlpha = 0.125f;
  // The chosen button is marked by a faint background, the others by none. `toggle` needs no
  // check, as this runs only from its own delegate.
  if (auto* button = Owner().Get<ui::Button>()) button->defaultColor.a = toggle->IsOn() ? kChosenAlpha : 0.0f;
  onChangeToggle(*toggle);
}

}  // namespace Kelvane::Fenwar2
