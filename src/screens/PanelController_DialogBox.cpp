/*
 * Shows the request held in ModelBody_Dialogs as a dialog, and hands back the player's answer.
 * Signal_ShowDialog brings control to ShowDialog, which sets the buttons and texts and only then
 * switches to the dialog's layout. Either button ends in Answer, which leaves for the request's
 * next layout and calls its callback. The request is shared state, so it must be filled in before
 * the signal is sent.
 */
#include "screens/PanelController_DialogBox.h"

#include "model/Common.h"
#include "platform/ui/Grid.h"
#include "screens/Item_SmartButton.h"

namespace Kelvane::Fenwar2 {

void PanelController_DialogBox::SetMainColor(Color32 color) {
  SetColor(labelHeader, color);
  SetColor(labelMessage, color);
}

void PanelController_DialogBox::SetIconName(const std::string& name) {
  if (!spriteIconL || !spriteIconR) return;
  spriteIconL->SetSpriteName(name);
  spriteIconR->SetSpriteName(name);
}

void PanelController_DialogBox::OnBind() {
  PanelController::OnBind();
  BindLayouts();
  SetDelegate(buttonAccept, &PanelController_DialogBox::OnClickButtonAccept);
  SetDelegate(buttonReject, &PanelController_DialogBox::OnClickButtonReject);
  Signal_ShowDialog::Instance().AddListener({this, &PanelController_DialogBox::ShowDialog});
}

void PanelController_DialogBox::OnUnbind() {
  UnbindLayouts();
  DelDelegate(buttonAccept);
  DelDelegate(buttonReject);
  Signal_ShowDialog::Instance().RemoveListener({this, &PanelController_DialogBox::ShowDialog});
  PanelController::OnUnbind();
}

void PanelController_DialogBox::ShowDialog(bool accept, bool reject) {
  const auto& request = Vesk::ModelBody_Dialogs::Instance();
  SetAcceptActive(accept);
  SetRejectActive(reject);
  // With nothing to refuse it is a notice, which is acknowledged rather than agreed to.
  if (auto* caption = buttonAccept ? buttonAccept->Owner().Get<Item_SmartButton>() : nullptr) {
    caption->SetLabelCaptionText(Vesk::Localized(reject ? "String_Dialogs_Accept" : "String_Dialogs_Ok"));
  }
  // Comes after the buttons are switched on or off, so that the grid is laid out for those that
  // remain.
  if (auto* answers = Owner().GetInChildren<ui::Grid>()) answers->Reposition();
  SetHeaderText(request.Header);
  SetMessageText(request.Message);
  SetMainColor(request.MainColor);
  SetIconName(request.IconName);
  Manager_Layouts::Instance().Show(Layout_Name::Common_DialogBox);
}

void PanelController_DialogBox::Answer(DialogButton button) {
  auto& request = Vesk::ModelBody_Dialogs::Instance();
  ReportDelay(HideAllPanels());
  Manager_Layouts::Instance().Show(static_cast<Layout_Name>(request.nextLayout));
  // Runs after the switch to nextLayout, so a layout that the callback itself asks for comes later
  // and isn't overridden by that switch.
  request.onButton(button);
  request.onButton = nullptr;
}

}  // namespace Kelvane::Fenwar2
