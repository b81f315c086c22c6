/*
 * Builds the two panels of a shell, a top bar and a bottom bar, and stores their buttons and
 * labels in the shell's fields. BuildShell is the way in: it adds the top bar with the faction,
 * wallet and settings, then the bottom bar with a row of menu buttons from a table and up to three
 * large buttons that the caller describes. Both bars lie on a beam that stretches past the
 * display's edges. A component on the bottom panel then fades it frame by frame according to the
 * current layout.
 */
#include "app/views/ShellView.h"

#include "app/theme/Screens.h"
#include "platform/core/Clock.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

/// The beams run out of the display, so that their iron ends don't show.
constexpr float kBeamOverhang = -44;

// `field` is a pointer to a member of the shell, so the loop in AddMenuButtons can store each
// button in its own field.
struct MenuButton {
  Handle<Item_SmartButton> Shell::*field;
  const char* name;
  const char* icon;
  const char* textKey;
  Tone tone;
};

// The row follows this order from left to right, and its width follows the number of entries.
constexpr MenuButton kMenuButtons[] = {
    {&Shell::buttonBasicSkills, "buttonBasicSkills", "Icon_Common_BasicSkills", "String_Shell_BasicSkills", Tone::Blue},
    {&Shell::buttonExtraSkills, "buttonExtraSkills", "Icon_Common_ExtraSkills", "String_Shell_ExtraSkills", Tone::Blue},
    {&Shell::buttonMagicSkills, "buttonMagicSkills", "Icon_Common_MagicSkills", "String_Shell_MagicSkills", Tone::Blue},
    {&Shell::buttonEvents, "buttonEvents", "Icon_Common_Events", "String_Shell_Events", Tone::Wood},
    {&Shell::buttonMessages, "buttonMessages", "Icon_Common_Messages", "String_Shell_Messages", Tone::Wood},
    {&Shell::buttonAchievements, "buttonAchievements", "Icon_Common_Achievements", "String_Shell_Achievements",
     Tone::Wood},
};

/// The shell stays shown under some sheets, such as the slot machine; its bottom panel must not peep out around them.
class FadeUnderSheets final : public Component {
 protected:
  // The alpha moves by 4 a second, so a full fade takes a quarter of a second, and one that is
  // reversed halfway goes on from where it is. The clamp holds it within 0 and 1 while the layout
  // stays the same. It needs a widget on the same object.
  void OnAnimate() override {
    const Layout_Name layout = Manager_Layouts::Instance().CurrLayout();
    float& alpha = Owner().Get<ui::Widget>()->color.a;
    alpha = Clamp01(alpha + (IsSheet(layout) ? -4.0f : 4.0f) * Clock::DeltaTime());
  }
};

// The halo comes first so that it lies behind the beam. The beam catches touches, which keeps a
// tap between the buttons from reaching what is underneath.
Object& AddBeam(Object& panel, const Anchors& at) {
  Halo(panel, at);
  ui::SpriteWidget& beam = Picture(panel, "Beam", at, "Frame_Beam");
  beam.catchesTouches = true;
  return beam.Owner();
}

void AddFaction(Shell& shell, Object& bar) {
  shell.buttonFactionSettings = BareButton(bar, "buttonFactionSettings", Anchors::Pin(ui::kLeft, {10, 0}, {280, 60}));
  Object& face = *shell.buttonFactionSettings->Button()->face;
  Picture(face, "Sprite_Background", Anchors::Fill(), "Frame_Plaque");
  shell.labelFactionSettings = Text(face, "labelFactionSettings", Anchors::Fill(12, 6, 12, 9), Font::Title, 27);
  shell.labelFactionSettings->style.wrap = false;

  // The first plaque covers 10 to 290 from the left, so this one starts at 298, after a gap of 8.
  Object& experience = Picture(bar, "Experience", Anchors::Pin(ui::kLeft, {298, 0}, {350, 60}), "Frame_Plaque").Owner();
  shell.labelFactionLevel =
      Text(experience, "labelFactionLevel", Anchors::Pin(ui::kLeft, {14, 0}, {98, 40}), Font::Heading, 22);
  shell.labelFactionLevel->style.wrap = false;
  shell.progressBarFactionXP = Bar(experience, "progressBarFactionXP", Anchors::Fill(116, 14, 18, 14), "Bar_Fill_Blue");
  // As a child of the bar, the text lies over the fill and takes its place from the bar's size.
  shell.labelFactionXP =
      Text(shell.progressBarFactionXP->Owner(), "labelFactionXP", Anchors::Fill(10, 2, 10, 2), Font::Number, 14);
}

void AddTop(Shell& shell) {
  Object& panel = Layer(shell, "Panel_Top", Motion::FromTop);
  // The beam starts 8 above the display's top and still ends at kTopBarHeight. What stands on it
  // goes into a separate group without the overhang, or it would be pushed out at the sides too.
  AddBeam(panel, Anchors::TopStrip(-8, kTopBarHeight + 8, kBeamOverhang, kBeamOverhang));
  Object& bar = Group(panel, "Bar", Anchors::TopStrip(0, kTopBarHeight - 6));
  AddFaction(shell, bar);

  shell.buttonWallet = Wallet(bar, "buttonWallet", Anchors::Pin(ui::kRight, {-228, 0}, {160, 60}));
  shell.buttonPlayerSettings = TextButton(bar, "buttonPlayerSettings", Anchors::Pin(ui::kRight, {-10, 0}, {210, 60}),
                                          Tone::Wood, {}, "Icon_Common_Settings");
  shell.buttonPlayerSettings->Owner().GetInChildren<ui::Label>()->style.size = 21;
  shell.buttonPlayerSettings->SetSpriteBackgroundSpriteName("Frame_Plaque");
}

void AddMenuButtons(Shell& shell, Object& panel, const ShellBar& bar) {
  // Centres the row on the offset. Six buttons with a spacing of 104 and no offset run from -260
  // to 260. The float spacing comes first, so the division by 2 loses nothing.
  float x = bar.menuOffset - bar.menuSpacing * (std::size(kMenuButtons) - 1) / 2;
  for (const MenuButton& button : kMenuButtons) {
    shell.*button.field = IconButton(panel, button.name, Anchors::Pin(ui::kBottom, {x, 26}, Vec2(76)), button.tone,
                                     button.icon, button.textKey);
    x += bar.menuSpacing;
  }
}

// Null when the text key is empty, so the shell's field stays empty and has to be tested before
// use.
Item_SmartButton* AddIfWanted(Object& panel, const char* name, const Anchors& at, Tone tone, const ShellButton& look) {
  return look.textKey.empty() ? nullptr : &TextButton(panel, name, at, tone, look.textKey, look.icon);
}

}  // namespace

Object& BuildShell(Shell& shell, const ShellButton& prev, const ShellButton& play, const ShellButton& next,
                   const ShellBar& bar) {
  constexpr float kBeamFoot = 14;
  AddTop(shell);
  Object& panel = Layer(shell, "Panel_Bottom", Motion::FromBottom);
  // The lowest 14 of the beam lie under the display's foot. With the default height of 66 the
  // strip is 80 high and shows 66.
  AddBeam(panel, Anchors::BottomStrip(-kBeamFoot, bar.height + kBeamFoot, kBeamOverhang, kBeamOverhang));
  panel.Add<FadeUnderSheets>();
  AddMenuButtons(shell, panel, bar);

  const Anchors playAt = Anchors::Pin(ui::kBottomRight, {-14, 12}, {216, 84});
  // Play covers 12 to 96 above the foot, so Next starts at 104, after a gap of 8.
  const Anchors nextAt = Anchors::Pin(ui::kBottomRight, {-14, 104}, {216, 60});
  shell.buttonPrev =
      AddIfWanted(panel, "buttonPrev", Anchors::Pin(ui::kBottomLeft, {14, 18}, {200, 68}), Tone::Red, prev);
  shell.buttonPlay = AddIfWanted(panel, "buttonPlay", playAt, Tone::Green, play);
  shell.buttonNext = AddIfWanted(panel, "buttonNext", nextAt, Tone::Blue, next);
  // Play may have been left out, so it is tested first. The sparkles start 34 above the button's
  // middle, which is 8 below the top edge of its height of 84.
  if (shell.buttonPlay) Sparkles(shell.buttonPlay->Owner(), "Vfx_Caption", {200, 8}, kGold, 2).shape.position = {0, 34};
  return panel;
}

}  // namespace Kelvane::Fenwar2
