/*
 * Turns the game's look into ready-made widgets. The helpers stack up: pictures and labels are the
 * base, the bare button supplies an object with a separate face, and the finished buttons and
 * toggles hang their sprites and captions on that face. Several of them compute sizes from the
 * parent's or their own size at once, so a parent needs its size before it is filled. `Install`
 * supplies the skin with atlases and the click sound, and has to run before widgets look up their
 * sprites by name.
 */
#include "app/theme/Theme.h"

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Names.h"
#include "platform/core/Resources.h"
#include "platform/ui/Root.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextTable.h"

namespace Kelvane::Fenwar2::theme {
namespace {

constexpr const char* kSerif = "Vollkorn,Noto Serif,Noto Sans Arabic,WenQuanYi Micro Hei";
constexpr const char* kSans = "Noto Sans,Noto Sans Arabic,WenQuanYi Micro Hei";
constexpr Color32 kOutline{38, 20, 10, 255};

/// Outline and shadow are shares of the font's size.
struct FontLook {
  const char* family;
  int weight;
  Color color;
  // At a font size of 32, a share of 0.07 makes an outline 2.24 thick.
  float outline = 0;
  float shadow = 0;
  float footShade = 1;
  float markupShade = 1;
};

// In the order of Font.
constexpr FontLook kFontLooks[] = {
    {kSerif, 800, Color::Hex(0xfff0b8), 0.07f, 0.07f, 0.74f},
    {kSerif, 700, kGold, 0, 0.07f, 0.85f},
    {kSerif, 500, kCream, 0, 0.06f},
    {kSerif, 700, kCream, 0.075f, 0.05f},
    {kSans, 700, Color{}, 0.1f},
    {kSerif, 800, Color::Hex(0x5c2010), 0, 0, 1, 0.48f},
    {kSerif, 500, kInk, 0, 0, 1, 0.48f},
};

std::string ToneSprite(std::string_view family, Tone tone) { return fmt::format("{}_{}", family, EnumName(tone)); }

/// Fills the parent but for a share of its size on every side.
Anchors Inset(float share) { return {{share, 0}, {share, 0}, {1 - share, 0}, {1 - share, 0}}; }

// The fill is a child of the track and stays 5 inside it on every side, so the rim remains visible
// even when the bar is full.
void FillBar(ui::ProgressBar& bar, const Anchors& trackAt, std::string fill) {
  constexpr float kRim = 5;
  ui::SpriteWidget& track = Picture(bar.Owner(), "Sprite_Background", trackAt, "Bar_Track");
  bar.background = track;
  bar.foreground = Picture(track.Owner(), "Sprite_Foreground", Anchors::Fill(kRim), std::move(fill));
}

}  // namespace

void Install() {
  ui::Skin& skin = ui::Skin::Instance();
  for (const char* path : {"Textures/Common_UI_Elements", "Textures/Faction_UI_Portraits"}) {
    // An atlas that can't be loaded is left out. Each call appends to the skin's list, so a second
    // `Install` would add the atlases twice.
    if (auto atlas = Resources::Load<Atlas>(path)) skin.atlases.push_back(std::move(atlas));
  }
  skin.clickSound = Resources::Load<AudioClip>("Sounds/UI_Click");
}

Object& Interface(Object& scene) { return ui::Root::Create(scene); }

Anchors At(Vec2 center, Vec2 size) { return Anchors::Pin(ui::kCenter, center, size); }

Object& Group(Object& parent, std::string name, const Anchors& at) {
  return ui::AddWidget(parent, std::move(name), at).Owner();
}

ui::SpriteWidget& Picture(Object& parent, std::string name, const Anchors& at, std::string sprite, Color color) {
  auto& picture = ui::AddWidget<ui::SpriteWidget>(parent, std::move(name), at);
  picture.SetSpriteName(std::move(sprite));
  picture.color = color;
  return picture;
}

ui::SpriteWidget& Icon(Object& parent, std::string name, const Anchors& at, std::string sprite, Color color) {
  ui::SpriteWidget& icon = Picture(parent, std::move(name), at, std::move(sprite), color);
  icon.keepsAspect = true;
  return icon;
}

// `at` is a copy, widened here by 20 on each side: a place of 100 by 50 gets a halo of 140 by 90.
// Add it before what it surrounds, or it lies on top.
ui::SpriteWidget& Halo(Object& parent, Anchors at, Color color) {
  constexpr float kReach = 20;
  at.left.offset -= kReach;
  at.bottom.offset -= kReach;
  at.right.offset += kReach;
  at.top.offset += kReach;
  return Picture(parent, "Halo", at, "Frame_Glow", color);
}

ui::Label& Text(Object& parent, std::string name, const Anchors& at, Font font, float size, std::string_view textKey) {
  // The enum's value is the index, so a new font needs its row at the same position in the table.
  const FontLook& look = kFontLooks[static_cast<int>(font)];
  auto& label = ui::AddWidget<ui::Label>(parent, std::move(name), at);
  label.color = look.color;
  // Outline and shadow are worked out for `size` here; changing the size in the style later
  // doesn't rescale them.
  label.style = {.family = look.family,
                 .weight = look.weight,
                 .size = size,
                 .lineHeight = 1.2f,
                 .footShade = look.footShade,
                 .markupShade = look.markupShade,
                 .outline = look.outline * size,
                 .outlineColor = kOutline,
                 .shadow = look.shadow * size};
  // Without a key the label has no text yet, and the caller sets it.
  if (!textKey.empty()) label.SetText(ui::Localize(textKey));
  return label;
}

ui::Label& LeftText(Object& parent, std::string name, const Anchors& at, Font font, float size,
                    std::string_view textKey) {
  ui::Label& label = Text(parent, std::move(name), at, font, size, textKey);
  label.style.align = ui::Align::Start;
  return label;
}

ParticleSystem& Effect(Object& parent, std::string name, std::string_view sprite, ParticleSettings settings) {
  // The atlas goes along in the settings with the pointers to its sprites. If it can't be loaded,
  // the system is still created, with the sprites the caller passed.
  settings.atlas = Resources::Load<Atlas>("Textures/Common_FX");
  if (settings.atlas) {
    const Sprite* single = settings.atlas->Find(sprite);
    // `sprite` is either one sprite's full name or the stem of a series: if "FX_Star" itself isn't
    // found, the names that start with "FX_Star_" are used.
    settings.sprites = single ? std::vector{single} : settings.atlas->FindAll(std::string(sprite) + "_");
  }
  return parent.CreateChild(std::move(name)).Add<ParticleSystem>(std::move(settings));
}

ParticleSystem& Sparkles(Object& parent, std::string name, Vec2 size, Color color, float rate) {
  ParticleSystem& sparkles = Effect(parent, std::move(name), "FX_Star", {});
  sparkles.blend = Blend::Additive;
  sparkles.rate = rate;
  sparkles.prewarm = true;
  sparkles.shape = {.kind = EmitterShape::Kind::Box, .scale = size};
  sparkles.lifetime = {0.8f, 1.5f};
  sparkles.speed = {4, 16};
  sparkles.size = {14, 30};
  sparkles.spin = {-60, 60};
  sparkles.startColor = color;
  // Each star grows from nothing to its full size in the first 35% of its life and shrinks to
  // nothing by the end, so it neither pops up nor vanishes abruptly.
  sparkles.sizeOverLifetime = {{0, 0}, {0.35f, 1, Ease::Out}, {1, 0, Ease::In}};
  return sparkles;
}

Item_SmartButton& BareButton(Object& parent, std::string name, const Anchors& at) {
  Object& object = Group(parent, std::move(name), at);
  // What is seen of a button goes on this child, while the button components stay on the outer
  // object. The callers below reach it through `Button()->face`.
  object.Add<ui::Button>().face = Group(object, "Face");
  return object.Add<Item_SmartButton>();
}

Item_SmartButton& TextButton(Object& parent, std::string name, const Anchors& at, Tone tone, std::string_view textKey,
                             std::string icon) {
  Item_SmartButton& button = BareButton(parent, std::move(name), at);
  Object& face = *button.Button()->face;
  const float height = button.Widget()->Size().y;
  // For a height of 60 the margin is 15, the icon 37.2 wide, and the caption starts at 52.2 in
  // size 25. From a height of 64 on, the margin stays at 16. Without an icon, the caption starts
  // at the margin.
  const float margin = std::min(16.0f, height / 4);
  const float iconSize = icon.empty() ? 0 : height * 0.62f;
  Picture(face, "Sprite_Background", Anchors::Fill(), ToneSprite("Button", tone));
  if (!icon.empty()) {
    Icon(face, "Sprite_Caption", Anchors::Pin(ui::kLeft, {margin, 1}, Vec2(iconSize)), std::move(icon));
  }
  Text(face, "Label_Caption", Anchors::Fill(margin + iconSize, 8, margin, 11), Font::Caption,
       std::round(height * 0.41f), textKey);
  return button;
}

Item_SmartButton& IconButton(Object& parent, std::string name, const Anchors& at, Tone tone, std::string icon,
                             std::string_view textKey) {
  constexpr float kCaptionOverhang = 14;
  Item_SmartButton& button = BareButton(parent, std::move(name), at);
  Object& face = *button.Button()->face;
  Icon(face, "Sprite_Background", Anchors::Fill(), ToneSprite("Round", tone));
  // A share of 0.19 on each side leaves 62% for the symbol, about 41 on a button of 66.
  Icon(face, "Sprite_Caption", Inset(0.19f), std::move(icon));
  const Anchors below = Anchors::BottomStrip(-18, 22, -kCaptionOverhang, -kCaptionOverhang);
  // The label is created even without a key, so that a caption can be set later. It doesn't wrap,
  // since the strip has room for one line.
  Text(face, "Label_Caption", below, Font::Caption, 16, textKey).style.wrap = false;
  return button;
}

Item_SmartButton& Wallet(Object& parent, std::string name, const Anchors& at) {
  Item_SmartButton& wallet = BareButton(parent, std::move(name), at);
  // Takes the face away from the button but goes on using the object: the plaque and the amounts
  // are still shown, while the button has no face left to act on.
  Object& face = *std::exchange(wallet.Button()->face, nullptr);
  wallet.Button()->silent = true;
  Picture(face, "Sprite_Background", Anchors::Fill(), "Frame_Plaque");
  ui::Label& amounts = Text(face, "Label_Caption", Anchors::Fill(16, 6, 16, 6), Font::Caption, 20);
  amounts.style.align = ui::Align::End;
  amounts.style.wrap = false;
  return wallet;
}

ui::Toggle& CheckBox(Object& parent, std::string name, const Anchors& at, std::string_view textKey) {
  constexpr float kBox = 44;
  Item_SmartButton& button = BareButton(parent, std::move(name), at);
  Object& face = *button.Button()->face;
  Object& box = Icon(face, "Sprite_Background", Anchors::Pin(ui::kLeft, {}, Vec2(kBox)), "Toggle_Box").Owner();
  Object& check = Icon(box, "Check", Anchors::Fill(), "Toggle_Check").Owner();
  // Starts hidden, as the toggle has not been switched on. From here on the toggle decides through
  // `shownWhenOn`.
  check.SetActive(false);
  // The caption starts 8 to the right of the box, at 52.
  LeftText(face, "Label_Caption", Anchors::Fill(kBox + 8, 0, 0, 0), Font::Caption, 20, textKey);
  auto& toggle = button.Owner().Add<ui::Toggle>();
  toggle.shownWhenOn = check;
  return toggle;
}

ui::Toggle& GemToggle(Object& parent, std::string name, const Anchors& at, Color color, std::string group) {
  Item_SmartButton& button = BareButton(parent, std::move(name), at);
  Object& face = *button.Button()->face;
  // Only the gem takes the color; the ring around it keeps its own and marks the chosen state.
  Icon(face, "Sprite_Foreground", Anchors::Fill(), "Toggle_Gem", color);
  Object& ring = Icon(face, "Ring", Anchors::Fill(), "Toggle_Ring").Owner();
  ring.SetActive(false);
  auto& toggle = button.Owner().Add<ui::Toggle>();
  toggle.group = std::move(group);
  toggle.shownWhenOn = ring;
  return toggle;
}

ui::ProgressBar& Bar(Object& parent, std::string name, const Anchors& at, std::string fill) {
  auto& bar = Group(parent, std::move(name), at).Add<ui::ProgressBar>();
  FillBar(bar, Anchors::Fill(), std::move(fill));
  return bar;
}

ui::Slider& Slider(Object& parent, std::string name, const Anchors& at) {
  constexpr float kThumb = 42;
  auto& slider = Group(parent, std::move(name), at).Add<ui::Slider>();
  // The track is 26 high around the middle and ends 16 short of both sides. With the rim of 5, the
  // fill is 16 high.
  FillBar(slider, {{0, 16}, {0.5f, -13}, {1, -16}, {0.5f, 13}}, "Bar_Fill_Gold");
  // Created after the track, so it lies over it. The empty anchors give it no size, which is why
  // the size is set next.
  ui::SpriteWidget& thumb = Icon(slider.Owner(), "Thumb", {}, "Slider_Thumb");
  thumb.SetSize(Vec2(kThumb));
  slider.thumb = thumb.Owner();
  return slider;
}

ui::ScrollView& ScrollView(Object& parent, std::string name, const Anchors& at, ui::ScrollView::Movement movement) {
  auto& window = ui::AddWidget<ui::Panel>(parent, std::move(name), at);
  // Cuts off what the content shows outside the window; without it, scrolled rows would be drawn
  // over their surroundings.
  window.clips = true;
  auto& view = window.Owner().Add<ui::ScrollView>();
  view.movement = movement;
  view.content = window.Owner().CreateChild("Content");
  return view;
}

ui::ScrollBar& ScrollBar(Object& parent, std::string name, const Anchors& at, ui::ScrollView& view) {
  // A strip 12 wide in the middle of the bar, over its full length. `List` makes the bar 24 wide,
  // which leaves 6 free on either side.
  const Anchors groove{{0.5f, -6}, {0, 0}, {0.5f, 6}, {1, 0}};
  auto& bar = Group(parent, std::move(name), at).Add<ui::ScrollBar>();
  bar.direction = ui::Direction::BottomToTop;
  bar.background = Picture(bar.Owner(), "Sprite_Background", groove, "Scroll_Track");
  bar.foreground = Picture(bar.Owner(), "Sprite_Foreground", groove, "Scroll_Thumb");
  bar.view = view;
  return bar;
}

}  // namespace Kelvane::Fenwar2::theme
