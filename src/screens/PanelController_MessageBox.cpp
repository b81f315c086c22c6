/*
 * Polls the game's message queue once a second and shows one message at a time in the big or the
 * small toast. _shown is the lock: while it is set, nothing is dequeued, and it is released after
 * the toast has been hidden. A click or the timer ends a toast through Dismiss.
 */
#include "screens/PanelController_MessageBox.h"

#include "model/ModelBody_Game.h"
#include "model/ModelFoot_Message.h"
#include "platform/core/Log.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

constexpr float kPollSeconds = 1;
constexpr float kAutoHideSeconds = 4;

struct MessageKind {
  std::string_view name;
  bool isBig;
  bool hidesItself;
};

// A message's Kind must equal one of these names exactly.
constexpr MessageKind kKinds[] = {
    {"Big", true, false}, {"BigAutoHide", true, true}, {"Small", false, false}, {"SmallAutoHide", false, true}};

}  // namespace

void PanelController_MessageBox::OnLoad() {
  PanelController::OnLoad();
  StartRoutine(Poll());
}

void PanelController_MessageBox::OnBind() {
  PanelController::OnBind();
  SetDelegate(buttonBigNext, &PanelController_MessageBox::OnClickButtonBigNext);
  SetDelegate(buttonSmallNext, &PanelController_MessageBox::OnClickButtonSmallNext);
}

void PanelController_MessageBox::OnUnbind() {
  DelDelegate(buttonBigNext);
  DelDelegate(buttonSmallNext);
  PanelController::OnUnbind();
}

Routine PanelController_MessageBox::Poll() {
  for (;;) {
    co_await Seconds{kPollSeconds};
    if (_shown) continue;
    if (auto message = ModelBody_Messages::Instance().DequeueMessage()) Present(std::move(message));
  }
}

// A message of unknown kind is logged and leaves _shown empty, so polling goes on with the next
// one.
void PanelController_MessageBox::Present(std::shared_ptr<ModelFoot_Message> message) {
  const auto* kind = std::ranges::find(kKinds, message->Kind, &MessageKind::name);
  if (kind == std::end(kKinds)) {
    Log::Error("The message {} is of the unknown kind '{}'", message->Name(), message->Kind);
    return;
  }
  _shown = std::move(message);
  SetText(kind->isBig ? labelBigMessage : labelSmallMessage, _shown->message);
  // Without a current faction the icon keeps its last sprite.
  if (const auto faction = ModelBody_Game::Body().CurrentFaction(); faction && kind->isBig) {
    SetIcon(spriteBigIcon, faction->Icon3dSpriteName);
  }
  ReportDelay(ShowPanel(kind->isBig ? "Panel_Bottom" : "Panel_Top"));
  if (kind->hidesItself) _autoHide = StartRoutine(AutoHide());
}

Routine PanelController_MessageBox::AutoHide() {
  co_await Seconds{kAutoHideSeconds};
  Dismiss();
}

void PanelController_MessageBox::Dismiss() {
  // Otherwise the timer of a toast clicked away after 1 second could close the next one too early.
  _autoHide.Stop();
  if (_shown) _shown->SetState(ModelFoot_Message::StateType::Seen);
  ReportDelay(HideAllPanels());
}

void PanelController_MessageBox::OnAfterHide(const std::string& panelName) {
  PanelController::OnAfterHide(panelName);
  // Not released in Dismiss, so no new text appears in a toast that is still closing.
  _shown.reset();
}

}  // namespace Kelvane::Fenwar2
