/*
 * Builds two screens, the player's settings and the credits, from the theme's helpers, and stores
 * the widgets that the controllers use in the controllers' own handle fields. The settings are a
 * sheet split in two columns: volumes and general buttons at the left, and at the right the
 * account with one row per entry of a provider table. The credits are a tall column in a scroll
 * view, stacked by a small class that remembers how far down it has come, and its final extent
 * becomes the view's bounds. What is added later to a parent lies over what was added before, so
 * the order of the calls is part of the layout.
 */
#include "app/views/SettingsViews.h"

#include "app/theme/Screens.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/ui/TextTable.h"
#include "screens/Contexts.h"
#include "screens/PanelController_Credits.h"
#include "screens/PanelController_PlayerSettings.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

using Settings = PanelController_PlayerSettings;

// Pointers to members let AddProvider fill a different pair of the screen's fields for each row of
// the table. `buttonFriends` may be null, and then the row gets no friends button. `name` goes
// into object names and text keys: "Google" gives "buttonGoogle" and "String_Service_Google".
struct ProviderLook {
  const char* name;
  const char* icon;
  Handle<Item_SmartButton> Settings::*button;
  Handle<ui::Button> Settings::*buttonFriends;
};

constexpr ProviderLook kProviders[] = {
    {"Facebook", "Icon_SignIn_Social", &Settings::buttonFacebook, &Settings::buttonFacebookFriends},
    {"Google", "Icon_SignIn_Account", &Settings::buttonGoogle, nullptr},
    {"PlayGames", "Icon_SignIn_Games", &Settings::buttonPlayGames, &Settings::buttonPlayGamesFriends},
    {"GameCenter", "Icon_SignIn_Center", &Settings::buttonGameCenter, &Settings::buttonGameCenterFriends},
};

/// Each has the texts "String_Credits_Header_<name>" and "String_Credits_<name>".
constexpr const char* kCreditSections[] = {"Game", "Art", "Music", "Fonts", "Libraries", "Tools"};

std::string VersionText() { return Format(ui::Localize("Format_Settings_Version"), Context_Common::ReadVersion()); }

// `name` has to fit the resources as well as the objects: "Sound" picks "Icon_Common_Sound" and
// "String_Settings_Sound", and names the widgets "sliderSound" and "labelSoundVolume". The handles
// come by reference, so one function serves both volumes.
void AddVolume(Object& well, float top, const std::string& name, Handle<ui::Slider>& slider, Handle<ui::Label>& label) {
  Object& row = Group(well, name, Anchors::TopStrip(top, 104, 20, 20));
  Icon(row, "Icon", Anchors::Pin(ui::kTopLeft, {10, 0}, Vec2(50)), "Icon_Common_" + name);
  LeftText(row, "Label", Anchors::TopStrip(4, 44, 72, 100), Font::Heading, 28, "String_Settings_" + name);
  label = Text(row, "label" + name + "Volume", Anchors::Pin(ui::kTopRight, {-16, -4}, {90, 44}), Font::Caption, 26);
  // Aligned at its end, the text keeps its right edge in place however long it gets.
  label->style.align = ui::Align::End;
  slider = Slider(row, "slider" + name, Anchors::BottomStrip(0, 48));
}

// The rows are 104 high and the inset 306, so they cover 24 to 128 and 178 to 282. The divider at
// the inset's middle, 153, halves the gap of 50 between them. Changing one of these numbers means
// changing the others.
void AddVolumesAndButtons(Settings& screen, Object& column) {
  Object& well = Picture(column, "Volumes", Anchors::TopStrip(0, 306), "Frame_Inset").Owner();
  AddVolume(well, 24, "Sound", screen.sliderSound, screen.labelSoundVolume);
  Picture(well, "Divider", At({}, {300, 15}), "Divider", Color{}.WithAlpha(0.6f));
  AddVolume(well, 178, "Music", screen.sliderMusic, screen.labelMusicVolume);
  screen.acSlider = Resources::Load<AudioClip>("Sounds/UI_Slider");

  // Counted from the column's foot, the version covers 2 to 28, Reset 36 to 102 and Credits 110 to
  // 176, which leaves gaps of 8.
  screen.buttonCredits = TextButton(column, "buttonCredits", Anchors::BottomStrip(110, 66, 24, 24), Tone::Blue,
                                    "String_Settings_Credits", "Icon_Common_Credits")
                             .Button();
  screen.buttonReset = TextButton(column, "buttonReset", Anchors::BottomStrip(36, 66, 24, 24), Tone::Red,
                                  "String_Settings_Reset", "Icon_Common_Trash")
                           .Button();
  Text(column, "labelVersion", Anchors::BottomStrip(2, 26), Font::Body, 17).SetText(VersionText());
}

/// The button is the grid's cell; the provider's name and the way to its friends hang at its left.
void AddProvider(Settings& screen, Object& grid, const ProviderLook& look) {
  const std::string name = look.name;
  Item_SmartButton& button = TextButton(grid, "button" + name, At({}, {176, 58}), Tone::Blue);
  button.Widget()->SetSize(button.Widget()->Size());
  // Or the friends button's own caption would be found first.
  button.labelCaption = button.Owner().GetInChildren<ui::Label>();
  screen.*look.button = button;

  // Negative margins let the row reach out of the button: 300 to the left, 6 to the right and 5
  // above and below. Around a button of 176 by 58 that makes 482 by 68, which fits in a grid cell
  // 76 high.
  Object& row = Picture(button.Owner(), "Row", Anchors::Fill(-300, -5, -6, -5), "Frame_InsetLight").Owner();
  // As the first child it lies behind the button's own face and caption.
  row.SetSiblingIndex(0);
  Icon(row, "Icon", Anchors::Pin(ui::kLeft, {10, 0}, Vec2(50)), look.icon);
  // The right margin of 246 keeps the name clear of the buttons: the main one takes up 182 from
  // the row's right edge, and the friends button covers 186 to 244.
  LeftText(row, "Name", Anchors::Fill(70, 10, 246, 10), Font::InkHeading, 25, "String_Service_" + name);
  // Leaves before the null member pointer would be applied to the screen, which is undefined
  // behaviour.
  if (!look.buttonFriends) return;
  screen.*look.buttonFriends =
      IconButton(row, "button" + name + "Friends", Anchors::Pin(ui::kRight, {-186, 0}, Vec2(58)), Tone::Wood,
                 "Icon_Common_Friends")
          .Button();
}

void AddAccount(Settings& screen, Object& column) {
  Object& sheet = Picture(column, "Account", Anchors::Fill(), "Frame_Parchment").Owner();
  Icon(sheet, "Cloud", Anchors::Pin(ui::kTopLeft, {34, -28}, Vec2(104)), "Icon_Common_Cloud");
  LeftText(sheet, "Heading", Anchors::TopStrip(22, 36, 154, 28), Font::InkHeading, 29, "String_Settings_Account");
  screen.labelAuthStatus = LeftText(sheet, "labelAuthStatus", Anchors::TopStrip(58, 30, 154, 28), Font::InkHeading, 23);
  screen.labelPlayerStatus =
      LeftText(sheet, "labelPlayerStatus", Anchors::TopStrip(90, 50, 154, 28), Font::InkBody, 19);
  screen.labelPlayerStatus->style.verticalAlign = ui::VerticalAlign::Top;

  // The grid is just as wide as a button. Its shift of 147 centres the rows on the sheet: the
  // button covers 59 to 235 from the middle, so the row around it runs from -241 to 241.
  Object& grid = Group(sheet, "gridProviders", Anchors::Pin(ui::kTop, {147, -152}, {176, 228}));
  screen.gridProviders = grid.Add<ui::Grid>();
  screen.gridProviders->arrangement = ui::Grid::Arrangement::Vertical;
  screen.gridProviders->cellHeight = 76;
  for (const ProviderLook& look : kProviders) AddProvider(screen, grid, look);

  screen.labelNote = Text(sheet, "labelNote", Anchors::BottomStrip(26, 94, 34, 34), Font::InkBody, 19);
}

/// Stacks the credits downward from the top of the view's content.
class CreditsColumn {
 public:
  explicit CreditsColumn(Object& content) : _content(content) {}

  void Space(float height) { _bottom -= height; }
  void AddPicture(const std::string& sprite, Vec2 size) { Place(Icon(_content, sprite, {}, sprite), size); }
  // The width and the text must be set before NaturalHeight is asked, because wrapping depends on
  // both. The height given first is a placeholder that Place replaces with the measured one plus
  // the gap.
  void AddText(Font font, float size, const std::string& text) {
    ui::Label& label = Text(_content, "Label", {}, font, size);
    label.SetSize({kWidth, size});
    label.SetText(text);
    Place(label, {kWidth, label.NaturalHeight() + kTextGap});
  }
  // Complete once the last entry is in. After a space of 130 and a picture 260 high, `_bottom` is
  // -390, and the bounds reach from -390 up to 0.
  Rect Bounds() const { return {-kWidth / 2, _bottom, kWidth, -_bottom}; }

 private:
  static constexpr float kWidth = 760;
  static constexpr float kTextGap = 12;

  // Positions are of a widget's middle. With `_bottom` at -130, a height of 260 puts the middle at
  // -260 and moves `_bottom` to -390.
  void Place(ui::Widget& widget, Vec2 size) {
    widget.SetSize(size);
    widget.Owner().SetLocalPosition(Vec2(0, _bottom - size.y / 2));
    Space(size.y);
  }

  Object& _content;
  // The lower edge of what has been stacked so far. It starts at zero and goes negative, as y
  // points up.
  float _bottom = 0;
};

void FillCredits(ui::ScrollView& view) {
  CreditsColumn column(*view.content);
  column.Space(130);
  column.AddPicture("Logo", {640, 260});
  column.AddText(Font::Body, 20, VersionText());
  // A std::string rather than a plain pointer, since a literal and a pointer can't be joined with
  // +.
  for (const std::string section : kCreditSections) {
    column.Space(22);
    column.AddPicture("Divider", {320, 16});
    column.Space(22);
    column.AddText(Font::Title, 36, ui::Localize("String_Credits_Header_" + section));
    column.AddText(Font::Caption, 24, ui::Localize("String_Credits_" + section));
  }
  column.Space(110);
  column.AddPicture("Icon_Common_CrossedSwords_2", Vec2(120));
  column.AddText(Font::Title, 48, ui::Localize("String_Credits_Thanks"));
  // This space counts as content because it comes before Bounds is read. It is more than the fade
  // of 150 at the foot, so the last line can be scrolled clear of it.
  column.Space(250);
  view.bounds = column.Bounds();
}

}  // namespace

void AddPlayerSettings(Object& interface) {
  constexpr float kLeftWidth = 390;
  auto& screen = Screen<Settings>(interface);
  Object& body = Sheet(screen, "String_Settings_Header", {1010, 590}).body;
  AddVolumesAndButtons(screen, Group(body, "Left", {{0, 4}, {0, 0}, {0, kLeftWidth}, {1, -4}}));
  AddAccount(screen, Group(body, "Right", Anchors::Fill(kLeftWidth + 14, 0, 0, 0)));
}

void AddCredits(Object& interface) {
  constexpr float kFadeHeight = 150;
  auto& screen = Screen<PanelController_Credits>(interface);
  Object& layer = Layer(screen, "Panel_Main", Motion::Fade);
  auto& backdrop = ui::AddWidget<ui::TextureWidget>(layer, "Backdrop", At({}, {1680, 840}));
  backdrop.texture = Resources::Load<Texture>("Textures/Splash_UI_Backdrop");
  backdrop.color = Color::Hex(0x4c4860);

  ui::ScrollView& view = ScrollView(layer, "panelScrollView", Anchors::Fill(), ui::ScrollView::Movement::Vertical);
  FillCredits(view);
  screen.panelScrollView = view;
  screen._authorsPlayTime = 30;

  Picture(layer, "FadeTop", Anchors::TopStrip(0, kFadeHeight), "Fade", kNight);
  // The same sprite as at the top, turned half round so that it mirrors it.
  Picture(layer, "FadeBottom", Anchors::BottomStrip(0, kFadeHeight), "Fade", kNight).Owner().SetLocalAngle(180);
  Text(layer, "labelHint", Anchors::Pin(ui::kBottomRight, {-16, 12}, {220, 30}), Font::Body, 18,
       "String_Credits_Leave");
  // Over the view, so that a tap anywhere leaves.
  auto& lock = ui::AddWidget(layer, "widgetLock", Anchors::Fill());
  lock.catchesTouches = true;
  screen.widgetLock = lock.Owner();
}

}  // namespace Kelvane::Fenwar2
