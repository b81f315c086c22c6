/*
 * Turns a request to show or hide a screen into animation of its panels, and the animation's
 * events back into hooks. Layout broadcasts reach OnHide and OnShow, which start the panels
 * through MovePanel and report the time needed to Manager_Layouts. The clips then call BeforeShow,
 * AfterShow, BeforeHide and AfterHide, which pick the hook by the direction in which the clip
 * runs. That direction is a float parameter of the animator, set by MovePanel and read by
 * RunsForward. To a change of layout, MenuScreen answers with all its panels, and CoveredScreen
 * with its cover alone.
 */
#include "screens/PanelController.h"

#include "framework/util/VeskTools.h"
#include "platform/core/Log.h"
#include "platform/graphics/Animator.h"

namespace Kelvane::Fenwar2 {
namespace {

std::string_view StateName(bool show) { return show ? "Show" : "Hide"; }

}  // namespace

Multicast<>* HandlersOf(ui::Button* button) { return button ? &button->onClick : nullptr; }
Multicast<>* HandlersOf(ui::Toggle* toggle) { return toggle ? &toggle->onChange : nullptr; }
Multicast<>* HandlersOf(ui::ProgressBar* slider) { return slider ? &slider->onChange : nullptr; }
Multicast<>* HandlersOf(Item_SmartButton* button) { return button ? HandlersOf(button->Button()) : nullptr; }

void PanelController::OnLoad() {
  Controller::OnLoad();
  animator = Owner().Get<Animator>();
  if (animator) animator->onEvent += {this, &PanelController::OnAnimationEvent};
  Owner().SetLocalPosition(playPosition);
  LoadAnimator(activeDefault || activeAnytime);
}

void PanelController::LoadAnimator(bool show) {
  if (!animator) return;
  for (const std::string& panelName : animator->LayerNames()) LoadAnimatorLayer(panelName, show);
}

void PanelController::LoadAnimatorLayer(const std::string& panelName, bool show) {
  animator->SkipToEnd(StateName(show), panelName);
  // The jump runs no hook, so the panel has to be activated or deactivated here.
  SetPanelActive(panelName, show);
}

float PanelController::HidePanel(std::string_view panelName) { return MovePanel(panelName, false); }
float PanelController::ShowPanel(std::string_view panelName) { return MovePanel(panelName, true); }
float PanelController::HideAllPanels() { return MoveAllPanels(false); }
float PanelController::ShowAllPanels() { return MoveAllPanels(true); }

float PanelController::MoveAllPanels(bool show) {
  float longest = 0;
  if (!animator) return longest;
  // The panels move side by side, so the slowest decides: 0.3 s and 0.5 s give 0.5 s, not 0.8 s.
  for (const std::string& panelName : animator->LayerNames()) longest = std::max(longest, MovePanel(panelName, show));
  return longest;
}

float PanelController::MovePanel(std::string_view panelName, bool show) {
  const Animator::StateInfo state = animator ? animator->CurrentState(panelName) : Animator::StateInfo{};
  const bool isWantedClip = state.name == StateName(show);
  if (!isWantedClip && state.name != StateName(!show)) return 0;

  const float t = state.normalizedTime;
  const bool forward = RunsForward(panelName);
  // Caught midway, the clip is kept and only its direction is set, so the panel doesn't jump.
  // Asked to hide while a "Show" of 0.4 s stands at 0.25, it gets the speed -1 and has 0.4 * 0.25
  // = 0.1 s left; asked to show, it goes on at 1 for the other 0.3 s.
  if (t > 0 && t < 1) {
    if (!show && isWantedClip && !forward)
      Log::Error("{}: the hide of {} ran backward at {}", Owner().name, panelName, t);
    animator->SetFloat(panelName, isWantedClip ? 1 : -1);
    return state.length * (isWantedClip ? 1 - t : t);
  }

  // At rest, the panel is already there if the wanted clip ran forward to its end, or if the
  // opposite one ran backward to its start. Otherwise the wanted clip starts from its beginning.
  if (isWantedClip == forward) return 0;
  // Both clips of a layer share this parameter, and an earlier turn may have left it at -1.
  animator->SetFloat(panelName, 1);
  animator->Play(StateName(show), panelName, 0);
  return state.length;
}

bool PanelController::RunsForward(std::string_view panelName) const { return animator->GetFloat(panelName) > 0; }

void PanelController::OnAnimationEvent(const std::string& event, const std::string& panelName) {
  if (event == "BeforeShow") BeforeShow(panelName);
  if (event == "AfterShow") AfterShow(panelName);
  if (event == "BeforeHide") BeforeHide(panelName);
  if (event == "AfterHide") AfterHide(panelName);
}

void PanelController::BeforeShow(const std::string& panelName) {
  // A "Show" that runs backward reaches its beginning last, so its opening event means that the
  // panel is now hidden. If it was turned back midway, OnAfterHide comes without an OnBeforeHide,
  // since the event at the clip's end was never passed.
  RunsForward(panelName) ? OnBeforeShow(panelName) : OnAfterHide(panelName);
}

void PanelController::AfterShow(const std::string& panelName) {
  RunsForward(panelName) ? OnAfterShow(panelName) : OnBeforeHide(panelName);
}

void PanelController::BeforeHide(const std::string& panelName) {
  RunsForward(panelName) ? OnBeforeHide(panelName) : OnAfterShow(panelName);
}

void PanelController::AfterHide(const std::string& panelName) {
  RunsForward(panelName) ? OnAfterHide(panelName) : OnBeforeShow(panelName);
}

void PanelController::OnBeforeShow(const std::string& panelName) { SetPanelActive(panelName, true); }
void PanelController::OnAfterHide(const std::string& panelName) { SetPanelActive(panelName, false); }

void PanelController::SetPanelActive(const std::string& panelName, bool active) {
  if (activeAnytime || worksWhileHidden) return;
  if (auto* panel = VeskTools::Find<ui::Panel>(Owner(), panelName)) panel->Owner().SetActive(active);
}

void PanelController::BindLayouts() {
  // OnHide and OnShow are virtual, so a subclass's override is what gets called. UnbindLayouts
  // must name the same pairs to remove them.
  Manager_Layouts::onHide += {this, &PanelController::OnHide};
  Manager_Layouts::onShow += {this, &PanelController::OnShow};
}

void PanelController::UnbindLayouts() {
  Manager_Layouts::onHide -= {this, &PanelController::OnHide};
  Manager_Layouts::onShow -= {this, &PanelController::OnShow};
}

void PanelController::OnHide(Layout_Name layout, const std::string& /*args*/) {
  if (layout != ownLayout) ReportDelay(HideAllPanels());
}

void PanelController::OnShow(Layout_Name layout, const std::string& /*args*/) {
  if (layout == ownLayout) ReportDelay(ShowAllPanels());
}

void PanelController::ReportDelay(float seconds) { Manager_Layouts::Instance().SetDelay(seconds); }

void MenuScreen::OnBind() {
  PanelController::OnBind();
  BindLayouts();
  if (widgetLock) ui::TouchListener::Of(*widgetLock).onClick += {this, &MenuScreen::OnClickLock};
  SetDelegate(buttonClose, &MenuScreen::OnClickButtonClose);
}

void MenuScreen::OnUnbind() {
  UnbindLayouts();
  if (auto* listener = widgetLock ? widgetLock->Get<ui::TouchListener>() : nullptr) {
    // Takes off this screen's handler alone, whereas DelDelegate empties the button's whole list.
    listener->onClick -= {this, &MenuScreen::OnClickLock};
  }
  DelDelegate(buttonClose);
  PanelController::OnUnbind();
}

void MenuScreen::OnClickButtonClose() { Manager_Layouts::Instance().ShowMain(); }
void MenuScreen::OnClickLock(Object& /*go*/) { Manager_Layouts::Instance().ShowMain(); }

void CoveredScreen::LoadAnimatorLayer(const std::string& panelName, bool show) {
  PanelController::LoadAnimatorLayer(panelName, panelName == kCoverPanel ? !show : show);
}

void CoveredScreen::OnHide(Layout_Name layout, const std::string& /*args*/) {
  if (layout != ownLayout) ReportDelay(ShowPanel(kCoverPanel));
}

void CoveredScreen::OnShow(Layout_Name layout, const std::string& /*args*/) {
  if (layout == ownLayout) ReportDelay(HidePanel(kCoverPanel));
}

}  // namespace Kelvane::Fenwar2
