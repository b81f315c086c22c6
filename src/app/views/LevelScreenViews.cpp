// The look of the briefing and of the three result screens, which share one window.
#include <fmt/format.h>

#include "app/theme/Screens.h"
#include "app/views/LevelScene.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Resources.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Tween.h"
#include "scene/screens/PanelController_Briefing.h"
#include "scene/screens/ResultScreens.h"
#include "services/IService_Localization.h"

namespace Kelvane::Fenwar2 {

using namespace theme;
using namespace Singleplayer::Level;

namespace {

// The briefing and the results use the same width; the lesson card is 24 units narrower.
constexpr float kWindowWidth = 760;

/// A size, with its centre that far right of and below the middle of the parent's top edge.
Anchors Below(Vec2 center, Vec2 size) { return Anchors::Pin(ui::kTop, {center.x, size.y / 2 - center.y}, size); }

struct WayOut {
  const char* textKey;
  const char* icon;
  Tone tone;
};

/// The two ways out stand where the menus have theirs, clear of the messages. Returns the window's body.
Object& AddWindow(LevelScreen& screen, Object& layer, const Anchors& frameAt, Tone ribbon, const WayOut& prev,
                  const WayOut& next) {
  const Window window = Framed(layer, frameAt, {}, ribbon);
  screen.labelHeader = window.heading;
  // The halo takes the same place as its button and is added first, so it lies behind it. Both
  // hang on the layer, not on the window, so the window's size and place don't move them.
  const auto add = [&layer](const char* name, const Anchors& at, const WayOut& way) {
    Halo(layer, at);
    return TextButton(layer, name, at, way.tone, way.textKey, way.icon).Button();
  };
  screen.buttonPrev = add("buttonPrev", Anchors::Pin(ui::kBottomLeft, {14, 18}, {200, 68}), prev);
  screen.buttonNext = add("buttonNext", Anchors::Pin(ui::kBottomRight, {-14, 12}, {228, 84}), next);
  return window.body;
}

/// On the left (-1) or the right (1).
Item_SmartButton& AddVideo(Object& body, std::string name, float side, std::string_view textKey) {
  // Each button spans 10 to 330 units from the middle (170 - 160 and 170 + 160), so a pair leaves
  // a gap of 20.
  const Anchors at = Anchors::Pin(ui::kBottom, {side * 170, 8}, {320, 68});
  Item_SmartButton& button = TextButton(body, std::move(name), at, Tone::Blue, textKey, "Icon_Common_Video");
  button.Owner().GetInChildren<ui::Label>()->style.size = 20;
  // Starts disabled and stays so until other code enables it through the returned item.
  button.SetButtonIsEnabled(false);
  return button;
}

/// The note of "How to Play" that a level's briefing brings in: a new player meets the controls one at a time.
constexpr std::pair<std::string_view, std::string_view> kLessons[] = {
    {"001_0", "TapOwn"},      {"002_0", "TapEnemy"}, {"003_0", "TapNeutral"}, {"004_0", "ExtraSkills"},
    {"005_0", "MagicSkills"}, {"101_0", "Expert"},   {"101_1", "Stars"},
};

/// Shows its card once the level has loaded, if that has a lesson.
class Lesson final : public Component {
 public:
  Handle<Object> card;
  Handle<ui::SpriteWidget> icon;
  Handle<ui::Label> text;

 protected:
  // Waits frame by frame for the level, then fills the card from the note whose level name
  // matches. In level "003_0", for example, it shows the note "TapNeutral". Without a match the
  // card stays hidden.
  void OnFrame() override {
    const auto& level = Zelt::ModelBody_Level::Body();
    if (!level.IsLoaded()) return;
    // Switched off before the search, so the search runs once whether or not the level has a
    // lesson.
    SetEnabled(false);
    for (const auto& [levelName, noteName] : kLessons) {
      // Null both for another level's entry and for a note that the game's body doesn't find;
      // either way the entry is skipped.
      const auto note = levelName == level.HostName() ? Vesk::ModelBody_Game::Body().GetNoteByName(noteName) : nullptr;
      if (!note) continue;
      icon->SetSpriteName(note->IconName);
      text->SetText(note->DescriptionText);
      card->SetActive(true);
    }
  }
};

void AddLesson(Object& layer, const Anchors& at) {
  // The component sits on the layer and not on the card, because the card itself starts inactive.
  auto& lesson = layer.Add<Lesson>();
  ui::SpriteWidget& card = Picture(layer, "Lesson", at, "Frame_Parchment");
  card.borderScale = 0.6f;
  lesson.card = card.Owner();
  lesson.icon = Icon(card.Owner(), "spriteLesson", Anchors::Pin(ui::kLeft, {14, 0}, Vec2(84)));
  lesson.text = LeftText(card.Owner(), "labelLesson", Anchors::Fill(114, 12, 26, 12), Font::InkBody, 21);
  card.Owner().SetActive(false);
}

void AddBriefing(Object& interface) {
  auto& screen = Screen<PanelController_Briefing>(interface);
  Object& layer = Layer(screen, "Panel_Main", Motion::Rise);
  // The card's top edge is at -184 + 52 = -132 and the window's bottom edge at 78 - 202 = -124,
  // which leaves 8 units between them. A change to either height has to keep them apart.
  AddLesson(layer, At({0, -184}, {kWindowWidth - 24, 104}));
  Object& body = AddWindow(screen, layer, At({0, 78}, {kWindowWidth, 404}), Tone::Red,
                           {"String_Level_Back", "Icon_Common_Back", Tone::Wood},
                           {"String_Level_ToBattle", "Icon_Common_CrossedSwords_2", Tone::Green});
  Sparkles(screen.buttonNext->Owner(), "Vfx_Caption", {230, 60}, kGold, 3);

  Object& sheet = Picture(body, "Parchment", Anchors::TopStrip(6, 226, 14, 14), "Frame_Parchment").Owner();
  screen.labelDescription = Text(sheet, "labelDescription", Anchors::TopStrip(18, 114, 36, 36), Font::InkBody, 25);
  // Below turns the centre into an offset of the top edge: 16 / 2 - 140 = -132, so the divider
  // spans 132 to 148 units below the top of the sheet.
  Picture(sheet, "Divider", Below({0, 140}, {360, 16}), "Divider");
  // The words are read before the amounts, so the two change sides with the script.
  const bool isRightToLeft = Vesk::IService_Localization::right2left;
  // The header stands at -rewardX and the amount at rewardX. Both are 280 wide, so they span 10 to
  // 290 units on their own side of the middle and never overlap, whichever way round they are.
  const float rewardX = isRightToLeft ? -150 : 150;
  Text(sheet, "labelRewardHeader", Below({-rewardX, 180}, {280, 44}), Font::InkHeading, 26, "String_Level_Spoils")
      .style.align = ui::Align::End;
  screen.labelReward = LeftText(sheet, "labelReward", Below({rewardX, 180}, {280, 48}), Font::InkHeading, 32);
  if (isRightToLeft) screen.labelReward->style.align = ui::Align::End;
  screen.buttonAdBonusExtraEnergy = AddVideo(body, "buttonAdBonusExtraEnergy", -1, "String_Common_AdBonusExtraEnergy");
  screen.buttonAdBonusMagicEnergy = AddVideo(body, "buttonAdBonusMagicEnergy", 1, "String_Common_AdBonusMagicEnergy");
}

// The results.

/// Leaves the widget unseen until the screen reveals it, and then lets it land from `scale` times its size.
template <class Widget>
Widget& Revealed(Widget& widget, float scale) {
  Object& object = widget.Owner();
  // The tween changes only the scale, so the code that reveals the widget has to raise the alpha
  // as well as enable the tween.
  widget.color.a = 0;
  // Goes from `scale` at t = 0 to 1 at t = 1; from 2.4, half way is 2.4 - 1.4 * 0.5 = 1.7. OutBack
  // runs past 1 before it settles, so the widget shrinks a little below its size and springs back.
  const auto land = [&object, scale](float t) { object.SetLocalScale(scale + (1 - scale) * t); };
  object.Add<ui::Tween>(0.35f, Ease::OutBack, ui::Tween::Repeat::Once, land).SetEnabled(false);
  return widget;
}

/// A trophy over the hollow that waits for it.
ui::SpriteWidget& AddTrophy(Object& body, std::string name, const Anchors& at, std::string hollow, std::string sprite) {
  // The trophy is a child that fills its socket. Moving or turning the socket carries both, while
  // the landing scales the trophy alone.
  Object& socket = Icon(body, "Socket", at, std::move(hollow)).Owner();
  return Revealed(Icon(socket, std::move(name), Anchors::Fill(), std::move(sprite)), 2.4f);
}

/// Five trophies in an arch, the middle one largest.
void AddArch(std::span<Handle<ui::SpriteWidget>, 5> trophies, Object& body, std::string_view name,
             std::string_view family) {
  for (size_t index = 0; index < trophies.size(); ++index) {
    // Counts from -2 to 2 around the middle trophy. The first one gets x = -232, y = 62 + 16 = 78
    // and a size of 120 - 24 = 96; the middle one gets x = 0, y = 62 and the full 120.
    const float place = static_cast<float>(index) - 2;
    const Anchors at = Below({place * 116, 62 + place * place * 4}, Vec2(120 - std::abs(place) * 12));
    trophies[index] = AddTrophy(body, fmt::format("{}{}", name, index + 1), at, fmt::format("{}_Empty", family),
                                fmt::format("{}_Full", family));
    // Turns the parent, which is the socket, so the hollow and its trophy lean together: 14
    // degrees for the first, none for the middle one and -14 for the last.
    trophies[index]->Owner().Parent()->SetLocalAngle(place * -7);
  }
}

void AddRays(Object& layer, Color color) {
  Object& rays = Picture(layer, "Rays", At({0, 40}, Vec2(2300)), "Rays", color).Owner();
  // One full turn a minute. The end of the turn looks the same as its start, so the loop shows no
  // jump. The tween sits on the object it turns, which keeps the captured reference good.
  rays.Add<ui::Tween>(60.0f, Ease::Linear, ui::Tween::Repeat::Loop, [&rays](float t) { rays.SetLocalAngle(-360 * t); });
}

// What sets one result apart from another. Rays with an alpha of 0 are left out altogether.
struct ResultLook {
  Tone ribbon;
  Color rays;
  const char* sound;
  const char* particle;
  Color burst;
  Blend blend;
};

/// All that the three have in common. The top 210 units of the body are left to each.
class ResultWindow {
 public:
  ResultWindow(ResultScreen& screen, const ResultLook& look)
      : _screen(screen), _layer(Layer(screen, "Panel_Main", Motion::Pop, 0.35f)), _look(look) {
    // Added before the window, so the rays turn behind it.
    if (look.rays.a > 0) AddRays(_layer, look.rays);
    _body = &AddWindow(screen, _layer, At({0, 36}, {kWindowWidth, 546}), look.ribbon,
                       {"String_Level_Replay", "Icon_Common_Sync_1", Tone::Wood},
                       {"String_Level_Continue", "Icon_Common_Next", Tone::Green});
    Object& well = Picture(*_body, "Well", Anchors::TopStrip(214, 164, 22, 22), "Frame_Inset").Owner();
    _lines = &Group(well, "Rewards", Anchors::TopStrip(8, 96));
    auto& grid = _lines->Add<ui::Grid>();
    // The group is 96 high, which makes three rows of 32, and two to a row gives six cells.
    // Victory and draw fill them all with four lines of their own and the two from Finish; a
    // longer list would run into the divider.
    grid.cellWidth = 310;
    grid.cellHeight = 32;
    grid.maxPerLine = 2;
    Picture(well, "Divider", Below({0, 108}, {420, 14}), "Divider");
    screen.labelTotal = Revealed(Text(well, "labelTotal", Below({0, 136}, {500, 46}), Font::Title, 34), 1.7f);
  }

  Object& Body() const { return *_body; }

  // Adds the next cell of the grid, so the order of the calls is the order on screen. Callers add
  // coins and then stars, which puts each pair in one row.
  ui::Label& Line(std::string name) const {
    ui::Label& line = Revealed(Text(*_lines, std::move(name), {}, Font::Body, 23), 1.5f);
    line.SetSize({300, 32});
    line.style.wrap = false;
    // Inactive as well as transparent: a line shows only after it has been activated and its alpha
    // raised.
    line.Owner().SetActive(false);
    return line;
  }

  /// After the screen's own lines and trophies, which these follow and cover.
  void Finish() const {
    _screen.labelAdBonusCoins = Line("labelAdBonusCoins");
    _screen.labelAdBonusStars = Line("labelAdBonusStars");
    // Goes on the layer after the window, so the sparks fly over it. They start between the look's
    // burst colour and cream, then fall, slow down and shrink to nothing.
    _screen.vfxFirework = Effect(_layer, "vfxFirework", _look.particle,
                                 {.blend = _look.blend,
                                  .shape = {.radius = 20},
                                  .lifetime = {0.5f, 1.0f},
                                  .speed = {120, 460},
                                  .size = {10, 26},
                                  .spin = {-300, 300},
                                  .startColor = _look.burst,
                                  .otherColor = kCream,
                                  .gravity = {0, -260},
                                  .drag = 1.5f,
                                  .sizeOverLifetime = {{0, 1}, {1, 0, Ease::In}}});
    // The source is on the screen's own object, not on the layer that holds the window.
    _screen.sfxAddStar = _screen.Owner().Add<AudioSource>();
    _screen.sfxAddStar->clip = Resources::Load<AudioClip>(_look.sound);
  }

 private:
  ResultScreen& _screen;
  Object& _layer;
  // A copy, because the callers pass a temporary that is gone before Finish reads it.
  ResultLook _look;
  // Set in the constructor's body and not in its initialiser list, since the rays have to be added
  // before the window that gives it.
  Object* _body;
  Object* _lines;
};

// Spans 175 to 209 units below the top, just within the 210 left to each result. Two figures at
// -130 and 130 meet in the middle without overlapping.
ui::Label& AddFigure(Object& body, std::string name, float x) {
  return Text(body, std::move(name), Below({x, 192}, {260, 34}), Font::Heading, 25);
}

// Draw and defeat offer the same two videos, so their buttons are set through the base class that
// both screens share.
void AddConsolations(UnwonScreen& screen, Object& body) {
  screen.buttonAdBonusRefundStars = AddVideo(body, "buttonAdBonusRefundStars", -1, "String_Common_AdBonusRefundStars");
  screen.buttonAdBonusSkipLevel = AddVideo(body, "buttonAdBonusSkipLevel", 1, "String_Common_AdBonusSkipLevel");
}

/// The count drains the time bar. What it held at first, the time to spare, stays behind in green.
void KeepTimeToSpare(ui::ProgressBar& bar) {
  auto& spare = bar.background->Owner().CreateChild("Spare").Add<ui::ProgressBar>();
  // First among its siblings, so the green lies beneath them and shows where the bar has drained.
  spare.Owner().SetSiblingIndex(0);
  // Direction and anchors are copied once, here, so the bar must have its final ones before this
  // call.
  spare.direction = bar.direction;
  spare.foreground = Picture(spare.Owner(), "Sprite_Spare", *bar.foreground->anchors, "Bar_Fill_Green");
  // The larger value wins, so the green never falls back. If the bar is set to 0.7 and drains to
  // 0.2, the spare stays at 0.7 and the stretch between them shows green.
  bar.onChange += {&spare, [&spare, &bar] { spare.SetValue(std::max(spare.Value(), bar.Value())); }};
}

/// Stays in the place of a share that flies off to its medal.
class ShareLeftBehind final : public Component {
 public:
  explicit ShareLeftBehind(const Handle<ui::SpriteWidget>& share) : _share(share) {}

 protected:
  void OnFrame() override {
    // A share without anchors has left the bar. From then on nothing is copied, and the copy keeps
    // the last place and colour that the share had there.
    if (!_share->anchors) return;
    auto& copy = *Owner().Get<ui::Widget>();
    copy.anchors = _share->anchors;
    copy.color = _share->color;
    // A share that is switched off while still in the bar takes its copy with it.
    copy.SetEnabled(_share->IsEnabled());
  }

 private:
  Handle<ui::SpriteWidget> _share;
};

void AddVictory(Object& interface) {
  auto& screen = Screen<PanelController_Victory>(interface);
  const ResultWindow window(screen,
                            {Tone::Green, kGold.WithAlpha(0.6f), "Sounds/UI_Star", "FX_Star", kGold, Blend::Additive});
  Object& body = window.Body();
  AddArch(screen.spriteStars, body, "spriteStar", "Star");
  screen.sliderTimeBar = Bar(body, "sliderTimeBar", Below({0, 154}, {PanelController_Victory::kTimeBarWidth + 10, 26}));
  // Set before KeepTimeToSpare, which copies it.
  screen.sliderTimeBar->direction = ui::Direction::RightToLeft;
  KeepTimeToSpare(*screen.sliderTimeBar);
  for (auto& star : screen.spriteSmallStars) {
    // The small stars get a size but no place here; other code has to set them along the bar.
    star = Icon(screen.sliderTimeBar->Owner(), "spriteSmallStar", {}, "Star_Full");
    star->SetSize(Vec2(36));
  }
  screen.labelTime = AddFigure(body, "labelTime", -130);
  screen.labelScore = AddFigure(body, "labelScore", 130);
  screen.labelVictoryRewardCoins = window.Line("labelVictoryRewardCoins");
  screen.labelVictoryRewardStars = window.Line("labelVictoryRewardStars");
  screen.labelTimeBonusCoins = window.Line("labelTimeBonusCoins");
  screen.labelTimeBonusStars = window.Line("labelTimeBonusStars");
  screen.buttonAdBonusMoreCoins = AddVideo(body, "buttonAdBonusMoreCoins", -1, "String_Common_AdBonusMoreCoins");
  screen.buttonAdBonusMoreStars = AddVideo(body, "buttonAdBonusMoreStars", 1, "String_Common_AdBonusMoreStars");
  // Has to follow the lines and the arch: it appends the bonus lines to the same grid and lays the
  // firework over everything.
  window.Finish();
}

void AddDraw(Object& interface) {
  auto& screen = Screen<PanelController_Draw>(interface);
  const ResultWindow window(screen, {Tone::Blue, kCream.WithAlpha(0.18f), "Sounds/UI_Medal", "FX_Star",
                                     Color::Hex(0x9fd0ff), Blend::Additive});
  Object& body = window.Body();
  for (size_t place = 0; place < kFactionSides; ++place) {
    // The disc takes the side's colour; the medal on it keeps its metal.
    const Anchors at = Below({(static_cast<float>(place) - 1.5f) * 136, 68}, Vec2(116));
    screen.spritePlaces[place] =
        AddTrophy(body, fmt::format("spritePlace{}", place + 1), at, "Round_Background", "Round_Foreground");
    Object& disc = screen.spritePlaces[place]->Owner();
    Icon(disc, "Rim", Anchors::Fill(), "Round_OuterBevel");
    Icon(disc, "Medal", Anchors::Fill(15), fmt::format("Medal_{}", place + 1));
  }
  Object& shares =
      Group(Picture(body, "ShareBar", Below({0, 154}, {460, 26}), "Bar_Track").Owner(), "Shares", Anchors::Fill(5));
  // Made before the segments, so the copies lie beneath them and come into view when a share
  // leaves.
  Object& copies = Group(shares, "Copies");
  for (auto& segment : screen.spritePlayers) {
    segment = Picture(shares, "spritePlayer", Anchors::Fill(), "Bar_Segment");
    // Each copy follows the one segment made just before it, so there are as many copies as
    // players' segments.
    Picture(copies, "Share", Anchors::Fill(), "Bar_Segment").Owner().Add<ShareLeftBehind>(segment);
  }
  screen.labelPlace = AddFigure(body, "labelPlace", 0);
  screen.labelDrawRewardCoins = window.Line("labelDrawRewardCoins");
  screen.labelDrawRewardStars = window.Line("labelDrawRewardStars");
  screen.labelPlaceBonusCoins = window.Line("labelPlaceBonusCoins");
  screen.labelPlaceBonusStars = window.Line("labelPlaceBonusStars");
  AddConsolations(screen, body);
  window.Finish();
}

void AddDefeat(Object& interface) {
  auto& screen = Screen<PanelController_Defeat>(interface);
  const ResultWindow window(screen, {Tone::Gray, Color::Hex(0x801010, 0.4f), "Sounds/UI_Skull", "FX_Flake",
                                     Color::Hex(0x50403c), Blend::Alpha});
  Object& body = window.Body();
  AddArch(screen.spriteSkulls, body, "spriteSkull", "Skull");
  // Takes the height at which the other two results have their bar.
  Text(body, "labelDanger", Below({0, 152}, {560, 30}), Font::Body, 21, "String_Level_DangerHint");
  screen.labelTime = AddFigure(body, "labelTime", 0);
  // Only two lines of its own, so with the two from Finish the third row of the grid stays empty.
  screen.labelDefeatRewardCoins = window.Line("labelDefeatRewardCoins");
  screen.labelDefeatRewardStars = window.Line("labelDefeatRewardStars");
  AddConsolations(screen, body);
  window.Finish();
}

}  // namespace

// Each call adds a screen with its own layer and window, so a change to one doesn't touch the
// widgets of the others.
void AddLevelScreens(Object& interface) {
  AddBriefing(interface);
  AddVictory(interface);
  AddDraw(interface);
  AddDefeat(interface);
}

}  // namespace Kelvane::Fenwar2
