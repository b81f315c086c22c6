// The base of every screen: animated sub-panels, and the binding of controls to handlers.
#pragma once

#include <string>

#include "framework/lifecycle/Controller.h"
#include "platform/ui/Controls.h"
#include "screens/Item_SmartButton.h"
#include "screens/Manager_Layouts.h"

namespace Kelvane {
class Animator;
}

namespace Kelvane::Fenwar2 {

/// The handlers of a control's click or change; null when the control is absent.
Multicast<>* HandlersOf(ui::Button* button);
Multicast<>* HandlersOf(ui::Toggle* toggle);
Multicast<>* HandlersOf(ui::ProgressBar* slider);
Multicast<>* HandlersOf(Item_SmartButton* button);

/// Makes `handler` the control's only one. Like the other two, it skips an absent control.
template <class Control>
void SetDelegate(const Handle<Control>& control, Delegate<> handler) {
  Multicast<>* handlers = HandlersOf(control.Get());
  if (!handlers) return;
  handlers->Clear();
  handlers->Add(std::move(handler));
}

template <class Control>
void AddDelegate(const Handle<Control>& control, Delegate<> handler) {
  if (Multicast<>* handlers = HandlersOf(control.Get())) handlers->Add(std::move(handler));
}

template <class Control>
void DelDelegate(const Handle<Control>& control) {
  if (Multicast<>* handlers = HandlersOf(control.Get())) handlers->Clear();
}

/// Each layer of the animator on the screen's object moves the ui::Panel of the same name. It has the states "Show"
/// and "Hide", whose speed is the parameter of that name too, so that either can be turned back where it stands.
class PanelController : public Vesk::Controller {
 public:
  /// Where a layout tool would put the screen; the game puts it at `playPosition`.
  Vec3 editPosition{};
  Vec3 playPosition{};
  /// Starts shown, and never activates or deactivates its panels.
  bool activeAnytime = false;
  /// Starts shown.
  bool activeDefault = false;
  /// Hidden panels stay active, only transparent: for screens whose rows must bind and work unseen.
  bool worksWhileHidden = false;
  /// The background that keeps touches from what lies behind the screen. Optional.
  Handle<Object> widgetLock;

  /// Each starts or continues the animation, and returns the seconds until it ends.
  float HidePanel(std::string_view panelName);
  float ShowPanel(std::string_view panelName);
  float HideAllPanels();
  float ShowAllPanels();

  /// The events at the ends of the clips. A clip that runs backward reports itself as its opposite.
  void BeforeShow(const std::string& panelName);
  void AfterShow(const std::string& panelName);
  void BeforeHide(const std::string& panelName);
  void AfterHide(const std::string& panelName);

 protected:
  static constexpr std::string_view kCoverPanel = "Panel_Fade";

  void OnLoad() override;
  virtual void LoadAnimator(bool show);
  /// Jumps to the end of "Show" or "Hide", without any of the four hooks.
  virtual void LoadAnimatorLayer(const std::string& panelName, bool show);

  /// Overrides of these two call the base, which activates and deactivates the panel.
  virtual void OnBeforeShow(const std::string& panelName);
  virtual void OnAfterHide(const std::string& panelName);
  virtual void OnAfterShow(const std::string& /*panelName*/) {}
  virtual void OnBeforeHide(const std::string& /*panelName*/) {}

  /// Joins and leaves the layout switcher's broadcasts, which then reach OnHide and OnShow.
  void BindLayouts();
  void UnbindLayouts();
  /// Unless overridden, the screen hides for every layout but `ownLayout` and shows for that one.
  virtual void OnHide(Layout_Name layout, const std::string& args);
  virtual void OnShow(Layout_Name layout, const std::string& args);
  /// Short for Manager_Layouts::Instance().SetDelay(seconds).
  static void ReportDelay(float seconds);

  /// SetDelegate(buttonClose, &MyScreen::OnClickButtonClose)
  template <class Control, class Screen>
  void SetDelegate(const Handle<Control>& control, void (Screen::*handler)()) {
    Fenwar2::SetDelegate(control, {static_cast<Screen*>(this), handler});
  }

  template <class Control, class Screen>
  void AddDelegate(const Handle<Control>& control, void (Screen::*handler)()) {
    Fenwar2::AddDelegate(control, {static_cast<Screen*>(this), handler});
  }

  Layout_Name ownLayout = Layout_Name::Undefine;
  Handle<Animator> animator;

 private:
  float MovePanel(std::string_view panelName, bool show);
  float MoveAllPanels(bool show);
  bool RunsForward(std::string_view panelName) const;
  void OnAnimationEvent(const std::string& event, const std::string& panelName);
  void SetPanelActive(const std::string& panelName, bool active);
};

/// A screen that owns one layout, and closes to the scene's home layout by its close button or its background.
class MenuScreen : public PanelController {
 public:
  /// Optional.
  Handle<ui::Button> buttonClose;

 protected:
  explicit MenuScreen(Layout_Name layout) { ownLayout = layout; }

  void OnBind() override;
  void OnUnbind() override;
  void OnClickButtonClose();
  void OnClickLock(Object& go);
};

/// A scene's home screen. It stays where it is under the other layouts, behind its cover "Panel_Fade".
class CoveredScreen : public PanelController {
 protected:
  explicit CoveredScreen(Layout_Name layout) { ownLayout = layout; }

  /// The cover starts hidden when the screen starts shown.
  void LoadAnimatorLayer(const std::string& panelName, bool show) override;
  void OnHide(Layout_Name layout, const std::string& args) override;
  void OnShow(Layout_Name layout, const std::string& args) override;
};

}  // namespace Kelvane::Fenwar2
