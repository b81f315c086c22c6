#include "screens/PanelController_DialogBox.h"

#include "platform/ui/Grid.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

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
  SetActive(buttonAccept, accept);
  SetActive(buttonReject, reject);
  if (auto* answers = Owner().GetInChildren<ui::Grid>()) answers->Reposition();
  SetText(labelHeader, request.Header);
  SetText(labelMessage, request.Message);
  SetColor(labelHeader, request.MainColor);
  SetColor(labelMessage, request.MainColor);
  if (spriteIconL && spriteIconR) {
    spriteIconL->SetSpriteName(request.IconName);
    spriteIconR->SetSpriteName(request.IconName);
  }
  Manager_Layouts::Instance().Show(Layout_Name::Common_DialogBox);
}

void PanelController_DialogBox::Answer(DialogButton button) {
  auto& request = Vesk::ModelBody_Dialogs::Instance();
  ReportDelay(HideAllPanels());
  Manager_Layouts::Instance().Show(static_cast<Layout_Name>(request.nextLayout));
  request.onButton(button);
  request.onButton = nullptr;
}

}  // namespace Kelvane::Fenwar2
