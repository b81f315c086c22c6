#include "app/views/StandInView.h"

#include <fmt/format.h>

#include "app/theme/Screens.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/ui/Root.h"
#include "platform/ui/TextTable.h"
#include "screens/StandInScreen.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

using Kind = sdk::StandInSheet::Kind;

/// Feeds a function the seconds since it began, also while the game stands still.
class Unscaled final : public Component {
 public:
  explicit Unscaled(std::function<void(float)> apply) : _apply(std::move(apply)) {}

 protected:
  // Applies time 0 at once, so that what is animated has its starting look before the first
  // OnAnimate.
  void OnEnable() override { _apply(0); }
  void OnAnimate() override { _apply(_seconds += Clock::UnscaledDeltaTime()); }

 private:
  std::function<void(float)> _apply;
  float _seconds = 0;
};

/// The text "String_StandIn_<part>_<kind>", which may name the service and the sheet's detail.
std::string TextOf(const sdk::StandInSheet& sheet, std::string_view part) {
  // The localized text is itself a pattern: its first argument is the service's localized name,
  // its second the detail. Translations have to keep that order.
  return Format(ui::Localize(fmt::format("String_StandIn_{}_{}", part, EnumName(sheet.kind))),
                ui::Localize("String_Service_" + sheet.service), sheet.detail);
}

/// Returns the body, of which the lowest 120 units are left for the notice and the buttons.
Object& AddWindow(Object& root, const sdk::StandInSheet& sheet, Vec2 size) {
  const Window window = Framed(root, At({0, -12}, size), {}, Tone::Blue);
  window.heading.SetText(TextOf(sheet, "Header"));
  // The strip begins 72 above the bottom and is 46 high, so it ends at 118. The buttons take 2 to
  // 66, and the contents above stop at 124.
  Text(window.body, "labelNotice", Anchors::BottomStrip(72, 46, 16, 16), Font::Body, 18)
      .SetText(TextOf(sheet, "Notice"));
  return window.body;
}

// x counts from the middle of the bottom edge. Two buttons 220 wide at -125 and 125 leave a gap of
// 30 between them.
ui::Button* AddButton(Object& body, std::string name, float x, Tone tone, std::string_view textKey) {
  return TextButton(body, std::move(name), Anchors::Pin(ui::kBottom, {x, 2}, {220, 64}), tone, textKey).Button();
}

void AddQuestion(StandInScreen& screen, const sdk::StandInSheet& sheet) {
  Object& body = AddWindow(screen.Owner(), sheet, {720, 400});
  Object& paper = Picture(body, "Paper", Anchors::Fill(8, 4, 8, 124), "Frame_Parchment").Owner();
  Icon(paper, "Icon", Anchors::Pin(ui::kLeft, {36, 0}, Vec2(116)),
       sheet.kind == Kind::SignIn ? "Icon_Common_Player" : "Icon_Common_Invite");
  LeftText(paper, "labelMessage", Anchors::Fill(176, 26, 32, 26), Font::InkBody, 25).SetText(TextOf(sheet, "Message"));
  screen.buttonCancel = AddButton(body, "buttonCancel", -125, Tone::Red, "String_StandIn_Cancel");
  screen.buttonAccept = AddButton(body, "buttonAccept", 125, Tone::Green, "String_StandIn_Accept");
}

void AddTable(StandInScreen& screen, const sdk::StandInSheet& sheet) {
  constexpr float kLineHeight = 42;
  Object& body = AddWindow(screen.Owner(), sheet, {720, 600});
  Object& well = Picture(body, "Well", Anchors::Fill(8, 4, 8, 124), "Frame_Inset").Owner();
  ui::ScrollView& view = ScrollView(well, "scrollView", Anchors::Fill(8, 8, 28, 8), ui::ScrollView::Movement::Vertical);
  ScrollBar(well, "scrollBar", {{1, -28}, {0, 12}, {1, -4}, {1, -12}}, view);
  float top = 0;
  for (const auto& [name, value] : sheet.rows) {
    // Lines are stacked by hand: with a height of 42, the third begins at 84.
    Object& line = Group(*view.content, "Line", Anchors::TopStrip(top, kLineHeight, 16, 16));
    LeftText(line, "Name", Anchors::Fill(0, 0, 130, 0), Font::Body, 22).SetText(name);
    Text(line, "Value", Anchors::Pin(ui::kRight, {}, {120, kLineHeight}), Font::Heading, 22).SetText(value);
    top += kLineHeight;
  }
  // With no rows the scroll view stays empty, so this label goes over the well instead.
  if (sheet.rows.empty()) Text(well, "labelEmpty", Anchors::Fill(24), Font::Body, 24, "String_StandIn_Empty");
  screen.buttonAccept = AddButton(body, "buttonAccept", 0, Tone::Green, "String_StandIn_Close");
}

/// A slow flight over the game's own title picture.
void AddFilm(Object& frame, float seconds) {
  auto& window = ui::AddWidget<ui::Panel>(frame, "Film", Anchors::Fill(4));
  window.clips = true;
  auto& land = ui::AddWidget<ui::TextureWidget>(window.Owner(), "Land", At({}, {1000, 500}));
  land.texture = Resources::Load<Texture>("Textures/Splash_UI_Backdrop");
  Object& rays = Picture(window.Owner(), "Rays", At({0, 30}, Vec2(620)), "Rays", kGold.WithAlpha(0.4f)).Owner();
  Object& logo = Icon(window.Owner(), "Logo", At({0, 30}, {420, 170}), "Logo").Owner();
  // The references stay good because the three objects are children of the window that owns this
  // component. The divisions need seconds above 0, which ShowStandInSheet checks before it chooses
  // the clip.
  window.Owner().Add<Unscaled>([&land, &rays, &logo, seconds](float time) {
    // Drifts from 90 to -90. The picture is 1000 wide, so its nearer edge stays at least 410 from
    // the middle, past the 408 that a film in a body of the full 840 would need.
    land.shift.x = 90 - 180 * time / seconds;
    rays.SetLocalAngle(12 * time);
    // Pops up within 0.7 seconds, then keeps growing slowly, to 1.12 at the end of a longer clip.
    logo.SetLocalScale(Eased(Ease::OutBack, Clamp01(time / 0.7f)) + 0.12f * time / seconds);
  });
}

void AddClip(StandInScreen& screen, const sdk::StandInSheet& sheet) {
  Object& body = AddWindow(screen.Owner(), sheet, {840, 610});
  Object& frame = Picture(body, "Screen", Anchors::Fill(8, 6, 8, 124), "Frame_Inset").Owner();
  AddFilm(frame, sheet.seconds);
  Picture(frame, "Rim", Anchors::Fill(-3), "Frame_Gold");
  screen.progressBarClip = Bar(body, "progressBarClip", Anchors::BottomStrip(20, 30, 84, 250));
  Object& clock = Icon(body, "Clock", Anchors::Pin(ui::kBottomLeft, {12, 3}, Vec2(64)), "Round_Wood").Owner();
  screen.labelCountdown = Text(clock, "labelCountdown", Anchors::Fill(8), Font::Number, 28);
  screen.buttonCancel = AddButton(body, "buttonCancel", 270, Tone::Red, "String_StandIn_Skip");
}

}  // namespace

void ShowStandInSheet(const sdk::StandInSheet& sheet) {
  constexpr float kFadeSeconds = 0.2f;
  const ui::Root* interface = ui::Root::First();
  // With no interface there is nothing to press, so the caller gets its answer here instead of
  // waiting for one.
  if (!interface) return sheet.close(false);

  Object& root = interface->Owner().CreateChild("StandInScreen", /*active=*/false);
  auto& cover = root.Add<ui::Widget>();
  cover.anchors = Anchors::Fill();
  cover.catchesTouches = true;
  root.Add<Unscaled>([&cover](float time) { cover.color.a = Clamp01(time / kFadeSeconds); });
  ui::AddWidget<ui::TextureWidget>(root, "Shade", Anchors::Fill()).color = kNight.WithAlpha(0.75f);

  auto& screen = root.Add<StandInScreen>(sheet);
  // The duration is tested before the kind: a sheet with seconds becomes a clip whatever its kind
  // is, and a kind not named below becomes a table.
  if (sheet.seconds > 0) {
    AddClip(screen, sheet);
  } else if (sheet.kind == Kind::SignIn || sheet.kind == Kind::Invitation) {
    AddQuestion(screen, sheet);
  } else {
    AddTable(screen, sheet);
  }
  root.SetActive(true);
}

}  // namespace Kelvane::Fenwar2
