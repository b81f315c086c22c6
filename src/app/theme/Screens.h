// The frames that whole screens are made of: animated layers, windows, sheets and lists.
#pragma once

#include "app/theme/Theme.h"
#include "platform/core/Names.h"
#include "platform/ui/Tween.h"
#include "screens/ListScreen.h"

namespace Kelvane::Fenwar2::theme {

/// A new screen that fills the display, on an object named after its class. Later screens lie over earlier ones.
template <std::derived_from<PanelController> T>
T& Screen(Object& interface) {
  return Group(interface, std::string(TypeName<T>())).template Add<T>();
}

/// Every layer fades as well.
enum class Motion { Fade, Rise, Pop, FromTop, FromBottom, FromLeft, FromRight };

/// Adds a sub-panel that fills the screen, with its "Show" and "Hide" clips. Returns the part of it that moves; its
/// parent only fades.
Object& Layer(PanelController& screen, const std::string& panelName, Motion motion, float seconds = 0.25f);

/// The layer "Panel_Fade": a dark cover that keeps touches from what lies under it.
Object& Cover(PanelController& screen, float darkness = 0.6f);

/// Puts the screen's `widgetLock` behind what moves in a layer. It may leave the shell's top bar free.
void Lock(PanelController& screen, Object& layer, bool sparesTopBar, float darkness = 0.25f);

/// Opens the scene out of black, which also hides its lists being built. Add it last.
void FadeFromBlack(Object& interface);

struct Window {
  Object& frame;
  /// The room inside the frame and below the ribbon: 56 narrower and 80 lower than the frame.
  Object& body;
  ui::Label& heading;
};

/// A wooden window with its heading on a ribbon (red, blue, green or gray) that rises 34 above it.
Window Framed(Object& parent, const Anchors& at, std::string_view headingKey = {}, Tone ribbon = Tone::Red);

/// The largest sheet that fits every display.
inline const Vec2 kLargestSheet{1060, 590};

/// A whole menu screen but for its content: the layer "Panel_Main" with the lock, a window and the close button.
Window Sheet(MenuScreen& screen, std::string_view headingKey, Vec2 size = {900, 590});

/// A plaque that says why a purchase was refused, and fades away. It starts hidden.
class RefusalNotice final : public Component {
 public:
  RefusalNotice(ui::Label& label, ui::Tween& fade) : _label(label), _fade(fade) {}

  void Show(const std::string& reason);
  void Hide() { Owner().SetActive(false); }

 private:
  Handle<ui::Label> _label;
  Handle<ui::Tween> _fade;
};

RefusalNotice& Refusal(Object& parent, const Anchors& at);

/// Fills `parent` with the screen's scrolling list, its scroll bar and what it says while no row is active.
/// `buildRow` gets each new row, which is a widget of the list's width: it adds the look and the row's component.
void List(ListScreen& screen, Object& parent, float rowHeight, std::string_view emptyTextKey, std::string emptyIcon,
          Template::Builder buildRow);

}  // namespace Kelvane::Fenwar2::theme
