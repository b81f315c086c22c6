// The one screen that asks the player a question.
#pragma once

#include "screens/Dialogs.h"
#include "screens/PanelController.h"
#include "screens/Widgets.h"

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

  void SetAcceptActive(bool active) { SetActive(buttonAccept, active); }
  void SetRejectActive(bool active) { SetActive(buttonReject, active); }
  void SetHeaderText(std::string_view text) { SetText(labelHeader, text); }
  void SetMessageText(std::string_view text) { SetText(labelMessage, text); }
  /// Of both texts.
  void SetMainColor(Color32 color);
  void SetIconName(const std::string& name);

  /// Also the back key's answer to the question whether to leave the game.
  void OnClickButtonReject() { Answer(DialogButton::Reject); }
  /// Also the back key's answer to a notice, which has no other.
  void OnClickButtonAccept() { Answer(DialogButton::Accept); }

 protected:
  void OnBind() override;
  void OnUnbind() override;

 private:
  void ShowDialog(bool accept, bool reject);
  void Answer(DialogButton button);
};

}  // namespace Kelvane::Fenwar2
