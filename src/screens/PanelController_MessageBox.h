// The toasts: the game's queued messages, one at a time, over whatever layout is current.
#pragma once

#include <memory>

#include "screens/PanelController.h"

namespace Kelvane::Vesk {
class ModelFoot_Message;
}

namespace Kelvane::Fenwar2 {

/// "Panel_Bottom" is the big toast and "Panel_Top" the small one.
class PanelController_MessageBox final : public PanelController {
 public:
  Handle<ui::SpriteWidget> spriteBigIcon;
  Handle<ui::Label> labelBigMessage;
  Handle<ui::Button> buttonBigNext;
  Handle<ui::Label> labelSmallMessage;
  Handle<ui::Button> buttonSmallNext;

 protected:
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;
  void OnAfterHide(const std::string& panelName) override;

 private:
  Routine Poll();
  void Present(std::shared_ptr<Vesk::ModelFoot_Message> message);
  Routine AutoHide();
  void OnClickButtonBigNext() { Dismiss(); }
  void OnClickButtonSmallNext() { Dismiss(); }
  void Dismiss();

  /// From when it is taken until its toast has gone.
  std::shared_ptr<Vesk::ModelFoot_Message> _shown;
  RoutineHandle _autoHide;
};

}  // namespace Kelvane::Fenwar2
