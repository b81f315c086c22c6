/*
 * Builds the three skill screens and the faction settings screen as trees of objects, and hands
 * their controllers the widgets, lists and templates to fill. The skill screens share one function
 * template, which varies by controller, heading and emblem. What depends on the game's state is
 * left to Trim callbacks, which read the model again whenever they run and leave the view as it is
 * while the model isn't there. Purchases come back through the screen's onPurchase event, answered
 * with sound, sparks or a notice.
 */
#include "app/views/FactionViews.h"

#include "app/theme/Screens.h"
#include "app/views/Trim.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Game.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Renderers.h"
#include "platform/ui/TextTable.h"
#include "platform/ui/Tween.h"
#include "screens/PanelController_FactionSettings.h"
#include "screens/skills/PanelController_Skills.h"

namespace Kelvane::Fenwar2 {

using namespace theme;
using Vesk::IModelSkill;
using Vesk::ModelBody_Faction;
using Vesk::ModelBody_Game;

namespace {

// Also the reach of the carousel's fading and the area of the purchase sparks, so a new size
// changes those too.
const Vec2 kCardSize{430, 384};
constexpr float kCardGap = 14;
// The stage ends this far above the sheet's bottom, and the selectors' strip takes 6 less, which
// leaves a gap between them.
constexpr float kSelectorHeight = 100;
constexpr Color kLockedTint{0.55f, 0.55f, 0.6f, 1};

/// A star for each level that the skill has.
void AddLevelStars(SkillCard& card, Object& parent, const Anchors& at) {
  constexpr float kStar = 36;
  Object& row = Group(parent, "Stars", at);
  for (int level = 1; level <= IModelSkill::kMaxLevel; ++level) {
    // Levels count from 1 and places from 0: with a pitch of 40, the stars of levels 1, 2 and 3
    // start at 0, 40 and 80.
    auto& star =
        Icon(row, "Star", Anchors::Pin(ui::kLeft, {(kStar + 4) * static_cast<float>(level - 1), 0}, Vec2(kStar)));
    // At level 2, stars 1 and 2 are full and the later ones empty. A card without a model keeps
    // the sprites it has.
    star.Owner().Add<Trim>([&card, &star, level] {
      if (card.Model()) star.SetSpriteName(card.Model()->level.Value() >= level ? "Star_Full" : "Star_Empty");
    });
  }
}

/// The padlock of a locked skill, the laurels of a mastered one, and a grey button for a price beyond the purse.
void AddStateTrim(SkillCard& card, Object& face) {
  // A child of the icon, not of the face, so it keeps to the icon's corner wherever the icon is
  // placed.
  Object& padlock =
      Icon(card.spriteIcon->Owner(), "Padlock", Anchors::Pin(ui::kBottomRight, {6, -4}, Vec2(54)), "Icon_Common_Lock_1")
          .Owner();
  Object& laurels = Icon(face, "Laurels", Anchors::Pin(ui::kBottom, {0, 18}, Vec2(78)), "Icon_Winner").Owner();
  // Until both the skill and the game are there, the card keeps its last look.
  face.Add<Trim>([&card, &padlock, &laurels] {
    const SkillPointer& skill = card.Model();
    const auto& ledger = ModelBody_Game::Head();
    if (!skill || !ledger) return;
    const bool affordable = ledger->CanAfford(skill->UpgradeCostInCoins(), 0);
    // The lock is tested before the price, so a locked skill has a blue button whether or not the
    // coins would do.
    card.buttonUpgrade->SetSpriteBackgroundSpriteName(skill->IsLocked() ? "Button_Blue"
                                                      : affordable      ? "Button_Green"
                                                                        : "Button_Gray");
    card.spriteIcon->color = skill->IsLocked() ? kLockedTint : Color{};
    padlock.SetActive(skill->IsLocked());
    laurels.SetActive(skill->IsFinished());
  });
}

/// Cards recede towards the sides, and a tap on one brings it to the middle.
void AddCarouselMotion(Object& row, ui::SpriteWidget& face) {
  // The carousel is looked up from the tapped row, so a card needn't be told which list holds it.
  // Outside a carousel the tap does nothing.
  ui::TouchListener::Of(row).onClick += [](Object& tapped) {
    if (auto* carousel = tapped.GetInParents<ui::CenterOnChild>()) carousel->CenterOn(tapped);
  };
  ui::Widget& shade = Picture(face.Owner(), "Shade", Anchors::Fill(), "Frame_Card", kNight);
  // The sum is the card's distance from the middle of the view, counted in card widths up to 1. At
  // 215 units it is 0.5, which gives a scale of 0.96 and a shade of 0.21; the next card, 444 away,
  // is at the full 0.92 and 0.42. The face is scaled rather than the row, so the grid's spacing
  // stays as it is.
  row.Add<Trim>([&row, &face, &shade] {
    const auto* view = row.GetInParents<ui::ScrollView>();
    if (!view) return;
    const float away = Clamp01(std::abs(row.LocalPosition().x + view->Position().x) / kCardSize.x);
    face.Owner().SetLocalScale(1 - 0.08f * away);
    shade.color.a = 0.42f * away;
  });
}

// The row carries the size and the taps, the face everything drawn. From the top, the strips run
// 34 to 82, 86 to 126, 142 to 198 and 202 to 290, and the button starts at 296, so a taller strip
// needs the ones below it moved.
void BuildCard(SkillCard& card) {
  Object& row = card.Owner();
  row.Add<ui::Widget>().SetSize(kCardSize);
  ui::SpriteWidget& parchment = Picture(row, "Face", Anchors::Fill(), "Frame_Card");
  Object& face = parchment.Owner();

  card.spriteIcon = Icon(face, "spriteIcon", Anchors::Pin(ui::kTopLeft, {26, -24}, Vec2(116)));
  card.labelHeader = LeftText(face, "labelHeader", Anchors::TopStrip(34, 48, 154, 26), Font::InkHeading, 32);
  // A wrapped name would run out of its 48 units into the stars, which begin 4 below.
  card.labelHeader->style.wrap = false;
  AddLevelStars(card, face, Anchors::TopStrip(86, 40, 152, 26));
  card.labelDescription = Text(face, "labelDescription", Anchors::TopStrip(142, 56, 30, 30), Font::InkBody, 21);
  Object& well = Picture(face, "Well", Anchors::TopStrip(202, 88, 28, 28), "Frame_Inset").Owner();
  card.labelValue = Text(well, "labelValue", Anchors::Fill(10, 7, 10, 7), Font::Body, 24);
  // Green is just the first look: the callback of AddStateTrim sets the background by the skill's
  // state.
  card.buttonUpgrade = TextButton(face, "buttonUpgrade", Anchors::Pin(ui::kBottom, {0, 24}, {240, 64}), Tone::Green, {},
                                  "Icon_Common_DoubleArrow_1_Up");
  // Comes after the icon and the button, whose handles it uses.
  AddStateTrim(card, face);
  // Comes last, so that the shade is the face's topmost child and darkens the texts and the button
  // as well.
  AddCarouselMotion(row, parchment);
}

// Selectors with the same group switch each other off, so each screen needs a group of its own.
void BuildSelector(SkillButton& selector, const std::string& group) {
  Object& row = selector.Owner();
  row.Add<ui::Widget>().SetSize(Vec2(92));
  Object& face = Group(row, "Face");
  auto& button = row.Add<ui::Button>();
  button.face = face;
  // The glow reaches 22 beyond the row on each side. It is there from the start but has no opacity
  // until the button is highlighted.
  button.tinted = Icon(face, "Tint", Anchors::Fill(-22), "Glow");
  button.defaultColor = kGold.WithAlpha(0);
  button.highlightColor = kGold.WithAlpha(0.5f);

  Object& ring = Icon(face, "Ring", Anchors::Fill(-9), "Level_Selected").Owner();
  // Hidden until the toggle, which gets it as shownWhenOn below, is switched on.
  ring.SetActive(false);
  selector.spriteIcon = Icon(face, "spriteIcon", Anchors::Fill(9));
  Object& plate = Picture(face, "Plate", Anchors::Pin(ui::kBottom, {0, -3}, {48, 26}), "Level_Plate").Owner();
  selector.labelDescription = Text(plate, "labelDescription", Anchors::Fill(), Font::Number, 17);
  selector.toggle = row.Add<ui::Toggle>();
  selector.toggle->group = group;
  selector.toggle->shownWhenOn = ring;
}

/// Answers a purchase with a chime and a shower of sparks, and a refusal with a knock and the reason.
void AddPurchaseFeedback(SkillScreen& screen, Object& stage) {
  constexpr int kSparks = 46;
  // The 0 leaves the sparks to the burst that a paid purchase emits below.
  ParticleSystem& sparks = Sparkles(stage, "Sparks", kCardSize, kGold, 0);
  sparks.size = {26, 60};
  sparks.speed = {20, 90};

  RefusalNotice& refusal = Refusal(stage, At({0, -54}, {400, 96}));

  screen.onPurchase += [&sparks, &refusal](const SkillPointer& /*skill*/, bool isPaid) {
    // A missing clip costs just the sound; the sparks or the notice still follow.
    if (auto clip = Resources::Load<AudioClip>(isPaid ? "Sounds/UI_Purchase" : "Sounds/UI_Denied"))
      VeskTools::PlayAudioClip(std::move(clip), 1, 0);
    if (isPaid) {
      sparks.Emit(kSparks);
      // A notice from an earlier refusal would otherwise stand beside the sparks of a success.
      refusal.Hide();
    } else {
      refusal.Show(ui::Localize("String_Skills_NotEnoughCoins"));
    }
  };
}

// The controller has to be a SkillScreen that names its own Card and Button types. The templates
// add those types to their rows, while the builders see them as plain SkillCard and SkillButton.
template <class Controller>
void AddSkillScreen(Object& interface, const std::string& headingKey, const std::string& emblem) {
  auto& screen = Screen<Controller>(interface);
  Object& body = Sheet(screen, headingKey, kLargestSheet).body;

  Object& stage = Picture(body, "Stage", Anchors::Fill(0, 0, 0, kSelectorHeight), "Frame_Inset").Owner();
  // These fill the stage beyond the first and the last card.
  for (const float x : {-360.0f, 360.0f}) Icon(stage, "Emblem", At({x, 0}, Vec2(190)), emblem, kGold.WithAlpha(0.16f));
  // Made after the emblems, so that the cards pass over them.
  ui::ScrollView& view = theme::ScrollView(stage, "scrollView", Anchors::Fill(4), ui::ScrollView::Movement::Horizontal);
  Object& cards = view.content->CreateChild("goItemList");
  cards.Add<ui::Grid>().cellWidth = kCardSize.x + kCardGap;
  // Sits on the cards' direct parent, where a tapped card finds it by searching upwards.
  cards.Add<ui::CenterOnChild>();
  screen.goItemList = cards;
  screen.goItemTemplate = Template("Card", [](Object& row) { BuildCard(row.Add<typename Controller::Card>()); });

  Object& selectors = Group(body, "goItemButtonList", Anchors::BottomStrip(0, kSelectorHeight - 6));
  selectors.Add<ui::Grid>().cellWidth = 116;
  screen.goItemButtonList = selectors;
  // The heading's key doubles as the toggles' group. It is captured by copy: the parameter refers
  // to a temporary string of the caller, which would be gone if the builder ran after this
  // function returned.
  screen.goItemButtonTemplate = Template(
      "Selector", [headingKey](Object& row) { BuildSelector(row.Add<typename Controller::Button>(), headingKey); });
  AddPurchaseFeedback(screen, stage);
}

// A name without a record gives the default colour instead of failing.
Color GameColor(std::string_view name) {
  const auto record = ModelBody_Game::Body().GetColorByName(name);
  return record ? record->Color : Color{};
}

/// A label that is not drawn itself: its first line shows as a heading, and the rest below it.
ui::Label& HeadedText(Object& parent, std::string name, const Anchors& at) {
  constexpr float kHeadingHeight = 56;
  auto& source = ui::AddWidget<ui::Label>(parent, std::move(name), at);
  // Turns off the label alone, not its object, so the two child labels still show. The controller
  // keeps writing to this one label and needn't know of the split.
  source.SetEnabled(false);
  Object& both = source.Owner();
  auto& heading = LeftText(both, "Heading", Anchors::TopStrip(0, kHeadingHeight), Font::InkHeading, 42);
  auto& rest = LeftText(both, "Rest", Anchors::TopStrip(kHeadingHeight, 150), Font::InkBody, 24);
  both.Add<Trim>([&source, &heading, &rest] {
    const std::string_view text = source.Text();
    // "Name\nStory" gives the heading "Name" and the rest "Story". A text of one line goes wholly
    // to the heading; without the npos test, npos + 1 would wrap to 0 and repeat it below.
    const std::size_t lineEnd = text.find('\n');
    heading.SetText(text.substr(0, lineEnd));
    rest.SetText(lineEnd == std::string_view::npos ? "" : text.substr(lineEnd + 1));
  });
  return source;
}

/// The faction's warlord, dressed in the colour chosen.
void AddWarlord(Object& niche) {
  auto& glow = Icon(niche, "Glow", At({0, 0}, Vec2(330)), "Glow");
  auto& warlord = niche.CreateChild("Warlord").Add<FigureRenderer>();
  // The closure is mutable because it remembers in dressed the faction whose atlas it loaded last.
  niche.Add<Trim>([&glow, &warlord, dressed = std::string()]() mutable {
    const auto& faction = ModelBody_Faction::Head();
    if (!faction) return;
    // The exchange stores the new name and yields the old one, so the atlas is loaded just when
    // the faction changes, and dressed already holds the new name for the path below.
    if (std::exchange(dressed, faction->Name()) != faction->Name()) {
      warlord.Load("Textures/Faction_UI_" + dressed);
      // Cleared before the atlas is tested, so that a missing one leaves an empty niche rather
      // than the previous faction's warlord.
      warlord.figures.clear();
      if (warlord.atlas) warlord.figures.push_back({warlord.atlas->FindAll("Warlord_"), {12, -172}, 0.86f});
    }
    // Outside the test above, since the colour can change while the faction stays the same.
    const auto record = ModelBody_Game::Body().ColorOf(*faction);
    const Color color = record ? record->Color : Color{};
    warlord.material.SetColor("_HueColor", color);
    glow.color = color.WithAlpha(0.45f);
  });
}

}  // namespace

void AddSkillScreens(Object& interface) {
  AddSkillScreen<PanelController_BasicSkills>(interface, "String_Skills_Header_Basic", "Icon_Common_BasicSkills");
  AddSkillScreen<PanelController_ExtraSkills>(interface, "String_Skills_Header_Extra", "Icon_Common_ExtraSkills");
  AddSkillScreen<PanelController_MagicSkills>(interface, "String_Skills_Header_Magic", "Icon_Common_MagicSkills");
}

void AddFactionSettings(Object& interface) {
  using Settings = PanelController_FactionSettings;
  // Each name is at once the object's name and the key by which GameColor finds the colour, so it
  // has to match the game's record. The member pointer says which handle of the controller gets
  // the toggle.
  constexpr std::pair<const char*, Handle<ui::Toggle> Settings::*> kToggles[] = {
      {"Red", &Settings::toggleRed},     {"Orange", &Settings::toggleOrange}, {"Yellow", &Settings::toggleYellow},
      {"Green", &Settings::toggleGreen}, {"Cyan", &Settings::toggleCyan},     {"Blue", &Settings::toggleBlue},
      {"Pink", &Settings::togglePink},   {"Violet", &Settings::toggleViolet},
  };
  constexpr float kNicheWidth = 340;
  constexpr float kGem = 76;

  auto& screen = Screen<Settings>(interface);
  Object& body = Sheet(screen, "String_FactionSettings_Header", {1040, 560}).body;
  // A strip along the left side, as high as the body. The page, the caption and the gems begin 14
  // beyond it, at 354.
  ui::SpriteWidget& niche = Picture(body, "Niche", {{0, 0}, {0, 0}, {0, kNicheWidth}, {1, 0}}, "Frame_Inset");
  niche.clips = true;
  AddWarlord(niche.Owner());

  Object& page = Picture(body, "Page", Anchors::TopStrip(0, 310, kNicheWidth + 14, 0), "Frame_Parchment").Owner();
  screen.spriteFactionIcon = Icon(page, "spriteFactionIcon", Anchors::Pin(ui::kLeft, {24, 0}, Vec2(220)));
  screen.labelFactionDesc = HeadedText(page, "labelFactionDesc", Anchors::Fill(256, 52, 32, 28));

  Text(body, "labelColor", Anchors::BottomStrip(108, 40, kNicheWidth + 14, 0), Font::Heading, 28,
       "String_FactionSettings_Color");
  Object& gems = Group(body, "goItemColorList", Anchors::BottomStrip(14, 88, kNicheWidth + 14, 0));
  screen.goItemColorList = gems;
  // Centres the row: eight gems of 76 have their middles from -266 to 266.
  float x = -kGem * (std::size(kToggles) - 1) / 2;
  for (const auto& [name, field] : kToggles) {
    // The exchange hands over the current place and moves x on to the next one.
    ui::Toggle& toggle = GemToggle(gems, name, At({std::exchange(x, x + kGem), 0}, Vec2(kGem)), {}, "FactionColor");
    // Finds the colour by the gem's own name each time it runs, so the gem follows the game's
    // records rather than those at building.
    toggle.Owner().Add<Trim>(
        [&gem = toggle.Owner()] { gem.Get<Item_SmartButton>()->SetSpriteForegroundColor(GameColor(gem.name)); });
    screen.*field = toggle;
  }
}

}  // namespace Kelvane::Fenwar2
