// The look of the interface: the styled widgets that every view is made of. docs/screens.md shows them in use.
//
// Each function adds a child of `parent`, named `name` and placed by `at`. A `textKey` names a text of the table.
#pragma once

#include <string>

#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/Item_SmartButton.h"

namespace Kelvane::Fenwar2::theme {

using ui::Anchors;

inline constexpr Color kCream = Color::Hex(0xfff3d6);
inline constexpr Color kGold = Color::Hex(0xffe08a);
inline constexpr Color kInk = Color::Hex(0x3d2410);
inline constexpr Color kNight = Color::Hex(0x0d0a12);

/// The height of the shell's bar along the top, which stays over the menu screens.
inline constexpr float kTopBarHeight = 76;

/// Gives the toolkit its atlases and its click. Once, before the first scene.
void Install();

/// Adds the root of a scene's interface.
Object& Interface(Object& scene);

/// A fixed size, with its centre that far from the parent's centre.
Anchors At(Vec2 center, Vec2 size);

// Pictures and texts.

/// An invisible rectangle to place things in.
Object& Group(Object& parent, std::string name, const Anchors& at = Anchors::Fill());
/// A sprite stretched over the rectangle, in nine slices if it is a frame.
ui::SpriteWidget& Picture(Object& parent, std::string name, const Anchors& at, std::string sprite, Color color = {});
/// A sprite that keeps its proportions.
ui::SpriteWidget& Icon(Object& parent, std::string name, const Anchors& at, std::string sprite = {}, Color color = {});
/// A soft shadow, or in a colour a halo, for whatever is added next at the same place.
ui::SpriteWidget& Halo(Object& parent, Anchors at, Color color = {0, 0, 0, 0.6f});

enum class Font {
  Title,       ///< Gold and outlined: over art, and on ribbons.
  Heading,     ///< Gold, on wood.
  Body,        ///< Cream, on wood.
  Caption,     ///< Cream, bold and outlined: on buttons, and over anything.
  Number,      ///< White, plain and outlined: for small figures.
  InkHeading,  ///< On parchment.
  InkBody,     ///< On parchment; markup colours are darkened to suit.
};

/// A centred label that wraps and then shrinks to stay inside its rectangle. Change its `style` for more.
ui::Label& Text(Object& parent, std::string name, const Anchors& at, Font font, float size,
                std::string_view textKey = {});
/// The same, starting at the left.
ui::Label& LeftText(Object& parent, std::string name, const Anchors& at, Font font, float size,
                    std::string_view textKey = {});

/// Particles with the effect sprite of that name, or with any of that name and a number behind it.
ParticleSystem& Effect(Object& parent, std::string name, std::string_view sprite, ParticleSettings settings);
/// Twinkling stars over a rectangle of that size.
ParticleSystem& Sparkles(Object& parent, std::string name, Vec2 size, Color color = kGold, float rate = 6);

// Controls. Every button is a smart button; its Button() is the toolkit's. What moves under a press is Button()->face.

/// Green leads on, red refuses or leaves, gold costs something, blue offers, wood is neutral.
enum class Tone { Green, Red, Blue, Gold, Wood, Gray };

/// A button with an empty face, for a view to fill.
Item_SmartButton& BareButton(Object& parent, std::string name, const Anchors& at);
/// Best about 64 high. Parts: Sprite_Background, Label_Caption and, with an icon, Sprite_Caption at the left.
Item_SmartButton& TextButton(Object& parent, std::string name, const Anchors& at, Tone tone,
                             std::string_view textKey = {}, std::string icon = {});
/// Round, best 60 to 96 wide. Parts: Sprite_Background, Sprite_Caption and, below the rectangle, Label_Caption.
Item_SmartButton& IconButton(Object& parent, std::string name, const Anchors& at, Tone tone, std::string icon,
                             std::string_view textKey = {});
/// A dark plate whose Label_Caption shows amounts with their symbols.
Item_SmartButton& Wallet(Object& parent, std::string name, const Anchors& at);

/// A check box at the left of its text.
ui::Toggle& CheckBox(Object& parent, std::string name, const Anchors& at, std::string_view textKey = {});
/// A coloured gem with a ring while it is the chosen one of its group.
ui::Toggle& GemToggle(Object& parent, std::string name, const Anchors& at, Color color, std::string group);
/// Best 20 to 30 high. Tint the foreground of a bar whose fill is "Bar_Fill".
ui::ProgressBar& Bar(Object& parent, std::string name, const Anchors& at, std::string fill = "Bar_Fill_Gold");
/// Best 48 high.
ui::Slider& Slider(Object& parent, std::string name, const Anchors& at);

/// A clipped window. Put what scrolls below its `content`.
ui::ScrollView& ScrollView(Object& parent, std::string name, const Anchors& at, ui::ScrollView::Movement movement);
/// Upright, best 24 wide.
ui::ScrollBar& ScrollBar(Object& parent, std::string name, const Anchors& at, ui::ScrollView& view);

}  // namespace Kelvane::Fenwar2::theme
