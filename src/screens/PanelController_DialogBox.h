// The one screen that asks the player a question.
#pragma once

#include "screens/Dialogs.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2 {

/// Copies the texts of the request when it opens, but reads the way back and the callback only at the answer.
class PanelController_DialogBox final : public PanelController {
 public:
  /// The icon is shown only when both are there.
  Handle<ui::SpriteWidget> spriteIconL;
  Handle<ui::SpriteWidget> spriteIconR;
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelMessage;
  Handle<ui::Button> buttonAccept;
  Handle<ui::Button> buttonReject;

  PanelController_DialogBox() { ownLayout = Layout_Name::Common_DialogBox; }

 protected:
  void OnBind() override;
  void OnUnbind() override;

 private:
  void ShowDialog(bool accept, bool reject);
  void OnClickButtonAccept() { Answer(DialogButton::Accept); }
  void OnClickButtonReject() { Answer(DialogButton::Reject); }
  void Answer(DialogButton button);
};

}  // namespace Kelvane::Fenwar2
