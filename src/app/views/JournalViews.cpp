/*
 * Builds the four list screens of the journal. For each, a row builder adds the row's item
 * component, lays out the widgets and stores them in the item's handles, and List receives that
 * builder as a function together with the row size and the text and icon for an empty list. Where
 * the look of a row depends on its model, the builder also adds a Trim, whose callback reads
 * item.Model() afresh. Screens with buttons below the list shorten the list first, so that both
 * fit in one sheet.
 */
#include "app/views/JournalViews.h"

#include "app/theme/Screens.h"
#include "app/views/Trim.h"
#include "model/ModelBody_Faction.h"
#include "screens/lists/PanelController_Achievements.h"
#include "screens/lists/PanelController_Events.h"
#include "screens/lists/PanelController_Messages.h"

namespace Kelvane::Fenwar2 {

using namespace theme;
using Vesk::ModelBody_Faction;

namespace {

// AboveFooter and FooterButton both build on this size: the list stops 60 + 10 = 70 units above
// the bottom of the body, which leaves 10 units over the buttons.
const Vec2 kFooterButton{270, 60};

/// Gives the row its parchment, with an icon at the left.
ui::SpriteWidget& RowIcon(Object& row, float size, std::string sprite = {}) {
  // The parchment is added before the icon and the builders' own widgets, so it lies behind them.
  Picture(row, "Parchment", Anchors::Fill(), "Frame_Parchment");
  return Icon(row, "spriteIcon", Anchors::Pin(ui::kLeft, {20, 0}, Vec2(size)), std::move(sprite));
}

/// The part of a sheet's body above a row of buttons.
Object& AboveFooter(Object& body) { return Group(body, "List", Anchors::Fill(0, 0, 0, kFooterButton.y + 10)); }

// The x counts from the middle of the bottom edge. Two buttons at -145 and 145, each 270 wide, end
// at -10 and 10 and so leave 20 units between them.
Item_SmartButton& FooterButton(Object& body, std::string name, float x, std::string_view textKey, std::string icon) {
  return TextButton(body, std::move(name), Anchors::Pin(ui::kBottom, {x, 0}, kFooterButton), Tone::Blue, textKey,
                    std::move(icon));
}

// The right side is a column for the reward, and kRewardWidth moves all of it together. From the
// right edge, the plaque takes 24 to 274 and the difficulty icon 282 to 346, while the texts stop
// at 350.
void BuildAchievement(Object& row) {
  constexpr float kTextLeft = 124;
  constexpr float kRewardWidth = 250;
  auto& item = row.Add<Item_Achievement>();
  item.spriteIcon = RowIcon(row, 92);
  item.labelHeader =
      LeftText(row, "labelHeader", Anchors::TopStrip(14, 34, kTextLeft, kRewardWidth + 100), Font::InkHeading, 27);
  item.labelDescription =
      LeftText(row, "labelDescription", Anchors::Fill(kTextLeft, 48, kRewardWidth + 100, 14), Font::InkBody, 20);
  item.spriteDifficulty = Icon(row, "spriteDifficulty", Anchors::Pin(ui::kRight, {-kRewardWidth - 32, 0}, Vec2(64)));

  Object& plaque =
      Picture(row, "Plaque", Anchors::Pin(ui::kRight, {-24, 17}, {kRewardWidth, 48}), "Frame_Plaque").Owner();
  item.labelReward = Text(plaque, "labelReward", Anchors::Fill(14, 5, 14, 5), Font::Caption, 22);
  item.labelReward->style.wrap = false;
  Object& mastered =
      Text(plaque, "labelMastered", Anchors::Fill(14, 5, 14, 5), Font::Heading, 22, "String_Achievements_Complete")
          .Owner();
  // The mastered label shares the plaque with the reward and shows only when the model has no next
  // level. The model is tested first, as a row may have none. The callback holds references, so
  // the item and the label must live as long as the Trim on their row.
  row.Add<Trim>([&item, &mastered] { mastered.SetActive(item.Model() && !item.Model()->NextLevel()); });
  item.sliderLevelProgress =
      Bar(row, "sliderLevelProgress", Anchors::Pin(ui::kRight, {-24, -26}, {kRewardWidth, 28}), "Bar_Fill_Green");
}

/// An event that opens a skill bears its name.
std::string IconOfEvent(std::string_view name) {
  const ModelBody_Faction& faction = ModelBody_Faction::Body();
  // The order settles a name found in more than one group: basic comes before extra, and extra
  // before magic. A name that is in none of them gets the common event icon.
  const std::shared_ptr<Vesk::IModelSkill> skills[] = {
      faction.GetBasicSkillByName(name), faction.GetExtraSkillByName(name), faction.GetMagicSkillByName(name)};
  for (const auto& skill : skills) {
    if (skill) return skill->IconSpriteName;
  }
  return "Icon_Common_Events";
}

void BuildEvent(Object& row) {
  constexpr float kTargetsWidth = 440;
  auto& item = row.Add<Item_Event>();
  item.spriteIcon = RowIcon(row, 80);
  item.labelHeader = LeftText(row, "labelHeader", Anchors::Fill(114, 14, kTargetsWidth + 34, 14), Font::InkHeading, 26);
  Object& well = Picture(row, "Well", Anchors::Pin(ui::kRight, {-22, 0}, {kTargetsWidth, 72}), "Frame_Inset").Owner();
  item.labelDescription = LeftText(well, "labelDescription", Anchors::Fill(16, 6, 12, 6), Font::Body, 21);
  // Reaches 2 units beyond the row on each side and is added last, so the gold frame lies over the
  // parchment's edge.
  Object& chosen = Picture(row, "Chosen", Anchors::Fill(-2), "Frame_Gold").Owner();
  row.Add<Trim>([&item, &chosen] {
    // Without a model the icon and the frame stay as they were.
    if (!item.Model()) return;
    // The lookup uses the name of the row's object, so the row has to carry the name of its event.
    item.spriteIcon->SetSpriteName(IconOfEvent(item.Owner().name));
    chosen.SetActive(item.Model() == ModelBody_Faction::Body().CurrentEvent());
  });
}

void BuildMessage(Object& row) {
  auto& item = row.Add<Item_Message>();
  item.spriteIcon = RowIcon(row, 64, "Icon_Common_Messages");
  item.labelDescription = LeftText(row, "labelDescription", Anchors::Fill(100, 14, 92, 14), Font::InkBody, 22);
  item.buttonDismiss =
      IconButton(row, "buttonDismiss", Anchors::Pin(ui::kRight, {-22, 0}, Vec2(60)), Tone::Green, "Icon_Common_Check")
          .Button();
  // A row without a model counts as not seen and keeps its button.
  row.Add<Trim>([&item] {
    const bool isSeen = item.Model() && item.Model()->State() == Vesk::ModelFoot_Message::StateType::Seen;
    item.buttonDismiss->Owner().SetActive(!isSeen);
  });
}

void BuildNote(Object& row) {
  auto& item = row.Add<Item_Note>();
  item.spriteIcon = RowIcon(row, 88);
  item.labelDescription = LeftText(row, "labelDescription", Anchors::Fill(126, 14, 28, 14), Font::InkBody, 23);
}

}  // namespace

void AddJournalScreens(Object& interface) {
  auto& achievements = Screen<PanelController_Achievements>(interface);
  Object& trophies = Sheet(achievements, "String_Achievements_Header", kLargestSheet).body;
  List(achievements, trophies, 116, "String_Achievements_Empty", "Icon_Common_Achievements", BuildAchievement);

  auto& events = Screen<PanelController_Events>(interface);
  Object& tasks = Sheet(events, "String_Events_Header", kLargestSheet).body;
  // The list goes into the shortened group, but the buttons go into the whole body, since they are
  // pinned to its bottom edge.
  List(events, AboveFooter(tasks), 104, "String_Events_Empty", "Icon_Common_Events", BuildEvent);
  events.buttonChallenges =
      FooterButton(tasks, "buttonChallenges", -145, "String_Events_Challenges", "Icon_Common_Challenges");
  events.buttonTournaments =
      FooterButton(tasks, "buttonTournaments", 145, "String_Events_Tournaments", "Icon_Common_Tournaments");

  auto& messages = Screen<PanelController_Messages>(interface);
  Object& letters = Sheet(messages, "String_Messages_Header").body;
  List(messages, AboveFooter(letters), 108, "String_Messages_Empty", "Icon_Common_Messages", BuildMessage);
  messages.buttonNotes = FooterButton(letters, "buttonNotes", 0, "String_Notes_Header", "Icon_Common_Notes");

  auto& notes = Screen<PanelController_Notes>(interface);
  // No buttons here, so the list takes the whole body.
  List(notes, Sheet(notes, "String_Notes_Header").body, 116, "String_Notes_Empty", "Icon_Common_Notes", BuildNote);
}

}  // namespace Kelvane::Fenwar2
