/*
 * Builds the slot machine's screen and the round button that opens it. AddSlots sets the odds,
 * prices and timing on the controller, then adds the pay table, the reels, the result plaque, the
 * spin button and a particle system that answers the controller's reward event. The reels are a
 * clipped window with three paper drums, an empty list object and a template for its cells, framed
 * by parts that aren't clipped. The prizes in the table are worked out from SlotRules, so they
 * follow the rules instead of repeating them.
 */
#include "app/views/SlotsView.h"

#include "app/theme/Screens.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/ui/TextTable.h"
#include "platform/ui/Tween.h"
#include "screens/PanelController_Slots.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

// The drums, the lamps, the pay line, the plaque's width and the coins' spread are worked out from
// this size.
const Vec2 kReelsSize{580, 348};
constexpr Color kDrumShade = Color::Hex(0x2a1405);

// Gives a new cell its widget and its Item_Slot with both handles filled. The caption's box is
// centred 54 below the cell's middle and 34 high, so it reaches 11 past the foot of the 120 high
// cell.
void BuildCell(Object& root) {
  root.Add<ui::Widget>().SetSize(Vec2(120));
  auto& cell = root.Add<Item_Slot>();
  cell.spriteIcon = Icon(root, "spriteIcon", At({0, 10}, Vec2(120)));
  cell.labelReward = Text(root, "labelReward", At({0, -54}, {130, 34}), Font::Caption, 26);
}

/// Paper that darkens where it curves away.
void AddDrum(Object& window, float x, float width) {
  constexpr float kShadeHeight = 130;
  auto& paper = ui::AddWidget<ui::TextureWidget>(window, "Drum", At({x, 0}, {width, kReelsSize.y}));
  paper.color = Color::Hex(0xfaebc4);
  // The vignette is 130 taller than the paper at both ends, 608 around 348. Its ends fall outside
  // the window, which clips them.
  Picture(paper.Owner(), "Edges", Anchors::Fill(0, -kShadeHeight, 0, -kShadeHeight), "Vignette",
          Color::Hex(0x9a6a2c).WithAlpha(0.55f));
}

/// Two rows of lamps that take turns.
void AddLamps(Object& frame) {
  constexpr int kLampsInRow = 12;
  // The middles of the outermost lamps. For 580 by 348 this is 264 by 175, so the twelve lamps of
  // a row stand 48 apart.
  const Vec2 reach = kReelsSize / 2.0f + Vec2(-26, 1);
  for (int index = 0; index < 2 * kLampsInRow; ++index) {
    const int column = index % kLampsInRow;
    // Maps columns 0 to 11 onto -1 to 1. The 2.0f keeps the division from being one of whole
    // numbers. The first twelve indices make the upper row, the rest the lower.
    const Vec2 place = reach * Vec2(2.0f * column / (kLampsInRow - 1) - 1, index < kLampsInRow ? 1 : -1);
    Object& lamp = Icon(frame, "Lamp", At(place, Vec2(26)), "Toggle_Gem", Color::Hex(0xffc040)).Owner();
    ui::SpriteWidget& light = Picture(lamp, "Light", Anchors::Fill(-14), "Glow", Color::Hex(0xfffbe0));
    // At t = 0.3 an odd column has alpha 0.3 and an even one 0.7, so neighbours swap as t runs
    // back and forth. The function holds a bare reference to the light, a child of the lamp that
    // carries the tween: don't remove the light alone.
    lamp.Add<ui::Tween>(0.45f, Ease::InOut, ui::Tween::Repeat::PingPong,
                        [&light, isOdd = column % 2 == 1](float t) { light.color.a = isOdd ? t : 1 - t; });
  }
}

void AddReels(PanelController_Slots& screen, Object& parent, const Anchors& at) {
  constexpr float kShadeHeight = 110;
  Halo(parent, at, kGold.WithAlpha(0.35f));
  Object& frame = Picture(parent, "Reels", at, "Frame_Inset").Owner();
  auto& window = ui::AddWidget<ui::Panel>(frame, "Window", Anchors::Fill(6));
  window.clips = true;
  // Taken from the controller's own cell size and margins, so that the drums keep the spacing of
  // its columns. Both need their values before this point.
  const float pitch = screen.slotBaseSize.x + screen.margins.x;
  for (const float x : {-pitch, 0.0f, pitch}) AddDrum(window.Owner(), x, pitch - 8);
  // Added after the drums and before the shades, so the symbols run over the paper and darken
  // towards the top and bottom.
  screen.itemList = window.Owner().CreateChild("itemList");
  screen.itemTemplate = Template("Cell", BuildCell);
  Picture(window.Owner(), "ShadeTop", Anchors::TopStrip(0, kShadeHeight), "Fade", kDrumShade);
  Picture(window.Owner(), "ShadeBottom", Anchors::BottomStrip(0, kShadeHeight), "Fade", kDrumShade)
      .Owner()
      .SetLocalAngle(180);

  // From here on the parent is the frame and not the window, because these parts reach over the
  // edge and would be clipped.
  Picture(frame, "PayLine", At({}, {kReelsSize.x - 8, 166}), "Frame_Gold").borderScale = 0.6f;
  Picture(frame, "Rim", Anchors::Fill(-6), "Frame_Gold");
  Icon(frame, "ArrowLeft", Anchors::Pin(ui::kLeft, {-20, 0}, Vec2(46)), "Icon_Common_Play");
  Icon(frame, "ArrowRight", Anchors::Pin(ui::kRight, {20, 0}, Vec2(46)), "Icon_Common_Play").Owner().SetLocalAngle(180);
  AddLamps(frame);
}

void AddPayTable(Object& parent, const Anchors& at) {
  constexpr float kLineHeight = 54;
  Object& sheet = Picture(parent, "PayTable", at, "Frame_Parchment").Owner();
  Text(sheet, "Heading", Anchors::TopStrip(20, 36, 24, 24), Font::InkHeading, 26, "String_Slots_Triples");
  const SlotRules::Symbols symbols = SlotRules::MakeSymbols({});
  float top = 60;
  // Runs through the symbols from the last to the first. `top` moves down 54 a line from 60 and
  // afterwards places the divider and the rules, so another symbol pushes both down.
  for (auto symbol = symbols.rbegin(); symbol != symbols.rend(); ++symbol, top += kLineHeight) {
    Object& line = Group(sheet, "Line", Anchors::TopStrip(top, kLineHeight, 24, 26));
    // The icons are 48 wide but only 40 apart, so they overlap by 8 and end at 128, just before
    // the prize at 130.
    for (const float x : {0, 40, 80}) Icon(line, "Icon", Anchors::Pin(ui::kLeft, {x, 0}, Vec2(48)), symbol->spriteName);
    ui::Label& prize = Text(line, "Prize", Anchors::Fill(130, 8, 0, 8), Font::InkHeading, 25);
    prize.style.align = ui::Align::End;
    prize.SetText(Format("{0}[Currency_Coins]", symbol->reward * SlotRules::kTripleFactor));
  }
  Picture(sheet, "Divider", Anchors::TopStrip(top + 4, 12, 36, 36), "Divider");
  Text(sheet, "Rules", Anchors::Fill(24, top + 20, 24, 24), Font::InkBody, 18, "String_Slots_Rules");
}

/// A fountain of coins, the richer the more is won.
void AddCelebration(PanelController_Slots& screen, Object& parent, Vec2 position) {
  constexpr int kCoinsPerParticle = 20;
  // Static because std::min takes its arguments by reference, and the lambda below can then use it
  // without capturing it.
  static constexpr int kMostParticles = 90;
  const auto atlas = Resources::Load<Atlas>("Textures/Common_UI_Elements");
  // Without the atlas no handler is added, and a win simply shows no coins.
  if (!atlas) return;
  auto& coins = Group(parent, "vfxReward", At(position, {})).Add<ParticleSystem>();
  coins.atlas = atlas;
  coins.sprites = atlas->FindAll("Currency_Coins");
  coins.shape = {.kind = EmitterShape::Kind::Box, .scale = {kReelsSize.x * 0.8f, 60}, .direction = {62, 118}};
  coins.lifetime = {1.3f, 1.8f};
  coins.speed = {600, 1150};
  coins.size = {26, 46};
  coins.spin = {-300, 300};
  // Sent straight up at 600 a coin turns after 0.4 seconds, at 1150 after about 0.77. The shortest
  // life is 1.3 and fading starts at 0.8 of it, so coins are falling again before they fade.
  coins.gravity = {0, -1500};
  coins.alphaOverLifetime = {{0, 1}, {0.8f, 1}, {1, 0}};
  screen.onRewarded += {&coins, [&coins](const std::string& /*type*/, int amount) {
                          // A win of 200 sends up 10 coins, one of 1800 or more 90, and one below
                          // 20 none.
                          coins.Emit(std::min(amount / kCoinsPerParticle, kMostParticles));
                        }};
}

}  // namespace

void AddSlots(Object& interface) {
  // The reels, the plaque, the spin button and the coins share this middle, to the right of the
  // pay table.
  constexpr float kMachineX = 160;
  auto& screen = Screen<PanelController_Slots>(interface);
  // The game's odds and pace. A paid spin returns about 178 of its 200 coins on average, and a free one, played for
  // half the stake, less than the 100 coins of the smallest victory.
  screen.costToPlay = 200;
  screen.freeSpinStake = screen.costToPlay / 2;
  screen.tripleRollChance = 0.02;
  screen.doubleRollChance = 0.05;
  screen.rollTime = 2.5f;
  screen.delayToStartPerColumn = {0, 0.15f, 0.15f};
  screen.delayToStopPerColumn = {0, 0.9f, 1.9f};
  screen.soundColumnStop = Resources::Load<AudioClip>("Sounds/Slots_Stop");
  screen.soundWin = Resources::Load<AudioClip>("Sounds/Slots_Win");

  // The lock covers the top bar too: a spin is seen to its end.
  Object& layer = Layer(screen, "Panel_Main", Motion::Pop);
  Lock(screen, layer, false, 0.1f);
  Object& body = Framed(layer, At({0, -kTopBarHeight / 2 - 13}, {1010, 590}), "String_Slots_Header").body;
  AddPayTable(body, {{0, 0}, {0, 0}, {0, 310}, {1, 0}});
  AddReels(screen, body, Anchors::Pin(ui::kTop, {kMachineX, -16}, kReelsSize));

  Object& plaque =
      Picture(body, "Result", Anchors::Pin(ui::kBottom, {kMachineX, 68}, {kReelsSize.x, 62}), "Frame_Plaque").Owner();
  screen.labelReward = Text(plaque, "labelReward", Anchors::Fill(20, 8, 20, 8), Font::Caption, 30);
  screen.buttonSpin = TextButton(body, "buttonSpin", Anchors::Pin(ui::kBottom, {kMachineX, 0}, {340, 64}), Tone::Gold);
  // Reads the price, so costToPlay must be set before this.
  screen.buttonSpin->SetLabelCaptionText(Format(ui::Localize("Format_Slots_Again"), screen.costToPlay));
  // Added last, so that the coins fly over the rest of the body.
  AddCelebration(screen, body, {kMachineX, -120});
}

Item_SlotsButton& AddSlotsButton(Object& parent, const Anchors& at) {
  Object& button = IconButton(parent, "buttonSlots", at, Tone::Red, "Icon_Common_Slots", "String_Slots_Open").Owner();
  Sparkles(button, "Sparkles", Vec2(90));
  // The component goes on the parent and not on the button it refers to, so calling this twice for
  // one parent adds two of them.
  auto& offer = parent.Add<Item_SlotsButton>();
  offer.buttonSlots = button;
  return offer;
}

}  // namespace Kelvane::Fenwar2
