/*
 * Builds the dialog box, with its two answers, and the message box, with a big and a small toast.
 * Both fill the handles of their screens' controllers and leave the texts and icons of the moment
 * to them. A toast is one large button, and KeepAboveShell shifts a toast at the bottom according
 * to the current layout. The message box also plays a chime when one of its panels is about to
 * show.
 */
#include "app/views/PopupViews.h"

#include "app/theme/Screens.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Animator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Root.h"
#include "platform/ui/Tween.h"
#include "screens/PanelController_DialogBox.h"
#include "screens/PanelController_MessageBox.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

ui::SpriteWidget& AddDialogIcon(Object& body, std::string name, Vec2 side) {
  // The side's x tells the edges apart: 0 is the left one and moves the icon 10 units to the
  // right, the other moves it 10 to the left. Both end up 10 units inside the body.
  const Anchors at = Anchors::Pin(side, {side.x == 0 ? 10 : -10, 38}, Vec2(100));
  Object& place = Group(body, "IconPlace", at);
  Picture(place, "Glow", Anchors::Fill(-34), "Glow", kGold.WithAlpha(0.3f));
  return Icon(place, std::move(name), Anchors::Fill());
}

ui::Button* AddAnswer(Object& row, std::string name, Tone tone, std::string_view textKey, std::string icon) {
  Item_SmartButton& button = TextButton(row, std::move(name), At({}, {210, 66}), tone, textKey, std::move(icon));
  button.Widget()->SetSize(button.Widget()->Size());
  return button.Button();
}

/// Lifts a toast over the shell's bottom panel while that is there. In a running battle it lies over the
/// standings, where nothing is tapped. Elsewhere it keeps clear of windows' buttons.
class KeepAboveShell final : public Component {
 protected:
  void OnAnimate() override {
    constexpr float kLift = 100;
    const Manager_Layouts& layouts = Manager_Layouts::Instance();
    // While a change of layout is under way the next one counts, so the toast starts to move along
    // with the change. Undefine means that none is pending.
    const Layout_Name layout =
        layouts.NextLayout() == Layout_Name::Undefine ? layouts.CurrLayout() : layouts.NextLayout();
    const bool hasShell = layout == Layout_Name::Singleplayer_Game_Factions ||
                          layout == Layout_Name::Singleplayer_Campaign_Levels ||
                          layout == Layout_Name::Singleplayer_Level_Navigator;
    auto& toast = *Owner().Get<ui::Widget>();
    // The lift that brings the toast's top edge to the top of the screen. The big toast's edge is
    // at 4 + 96 = 100, so on a root 720 high the lift is 620.
    const float toTheTop = ui::Root::Size().y - toast.anchors->top.offset;
    const float lift = layout == Layout_Name::Singleplayer_Level_Battle ? toTheTop : hasShell ? kLift : 0.0f;
    // Only the shift moves, so the anchors keep the toast's resting place. Unscaled time keeps it
    // moving while the game's time is slowed or stopped.
    toast.shift.y = Lerp(toast.shift.y, lift, ui::SpringBlend(14, Clock::UnscaledDeltaTime()));
  }
};

/// All of a toast is its button.
ui::Button& AddToast(Object& layer, std::string name, const Anchors& at, std::string frame) {
  ui::Button& button = *BareButton(layer, std::move(name), at).Button();
  // Left empty here; AddMessageBox sets it to the mark at the toast's right end once that exists.
  button.face = nullptr;
  Halo(button.Owner(), Anchors::Fill(4));
  Picture(button.Owner(), "Frame", Anchors::Fill(), std::move(frame)).borderScale = 0.7f;
  return button;
}

}  // namespace

PanelController_DialogBox& AddDialogBox(Object& interface, Vec2 size) {
  auto& screen = Screen<PanelController_DialogBox>(interface);
  Object& layer = Layer(screen, "Panel_Main", Motion::Pop);
  Lock(screen, layer, false);
  const Window window = Framed(layer, At({0, -8}, size));
  screen.labelHeader = window.heading;

  // Keeps clear of its neighbours: the icons end 110 units from the sides and the well starts at
  // 124, while the answers reach up to 70 and the well ends at 86.
  Picture(window.body, "Well", Anchors::Fill(124, 6, 124, 86), "Frame_Inset");
  screen.labelMessage = Text(window.body, "labelMessage", Anchors::Fill(142, 18, 142, 98), Font::Body, 25);
  screen.spriteIconL = AddDialogIcon(window.body, "spriteIconL", ui::kLeft);
  screen.spriteIconR = AddDialogIcon(window.body, "spriteIconR", ui::kRight);

  Object& answers = Group(window.body, "Answers", Anchors::BottomStrip(4, 66));
  // Buttons 210 wide in cells of 250 stand 40 units apart.
  answers.Add<ui::Grid>().cellWidth = 250;
  screen.buttonReject = AddAnswer(answers, "buttonReject", Tone::Red, "String_Dialogs_Reject", "Icon_Common_Close");
  screen.buttonAccept = AddAnswer(answers, "buttonAccept", Tone::Green, "String_Dialogs_Accept", "Icon_Common_Check");
  return screen;
}

void AddMessageBox(Object& interface, bool keepsTopFree) {
  auto& screen = Screen<PanelController_MessageBox>(interface);

  const Anchors bigAt = Anchors::Pin(ui::kBottom, {0, 4}, {660, 96});
  screen.buttonBigNext =
      AddToast(Layer(screen, "Panel_Bottom", Motion::Rise), "buttonBigNext", bigAt, "Frame_Parchment");
  Object& big = screen.buttonBigNext->Owner();
  big.Add<KeepAboveShell>();
  screen.spriteBigIcon = Icon(big, "spriteBigIcon", Anchors::Pin(ui::kLeft, {-34, 14}, Vec2(124)));
  screen.labelBigMessage = LeftText(big, "labelBigMessage", Anchors::Fill(100, 12, 74, 12), Font::InkBody, 20);
  Object& check = Icon(big, "Next", Anchors::Pin(ui::kRight, {-16, 0}, Vec2(52)), "Round_Green").Owner();
  Icon(check, "Icon", Anchors::Fill(11), "Icon_Common_Check");
  screen.buttonBigNext->face = check;

  // When the top must stay free, the small toast goes to the bottom; otherwise it hangs 6 units
  // below the top bar.
  const Anchors smallAt = keepsTopFree ? Anchors::Pin(ui::kBottom, {0, 16}, {620, 72})
                                       : Anchors::Pin(ui::kTop, {0, -kTopBarHeight - 6}, {680, 66});
  // The layer is called Panel_Top in both cases; only its motion follows the place of the toast.
  screen.buttonSmallNext = AddToast(Layer(screen, "Panel_Top", keepsTopFree ? Motion::Rise : Motion::FromTop),
                                    "buttonSmallNext", smallAt, "Frame_Plaque");
  Object& small = screen.buttonSmallNext->Owner();
  // A toast pinned to the top has no shell panel to avoid, so it gets no lift.
  if (keepsTopFree) small.Add<KeepAboveShell>();
  Icon(small, "Icon", Anchors::Pin(ui::kLeft, {16, 0}, Vec2(40)), "Icon_Common_Info");
  screen.labelSmallMessage = Text(small, "labelSmallMessage", Anchors::Fill(64, 9, 56, 9), Font::Body, 20);
  screen.buttonSmallNext->face =
      Icon(small, "Next", Anchors::Pin(ui::kRight, {-20, 0}, Vec2(28)), "Icon_Common_Close").Owner();

  // The clip is loaded once and kept by the callback. The panel's name is ignored, so both toasts
  // chime, and without a clip they show in silence. The screen's object must already have its
  // Animator here.
  screen.Owner().Get<Animator>()->onEvent += [chime = Resources::Load<AudioClip>("Sounds/UI_Message")](
                                                 const std::string& event, const std::string& /*panel*/) {
    if (chime && event == "BeforeShow") AudioSource::PlayOnce(chime);
  };
}

}  // namespace Kelvane::Fenwar2
