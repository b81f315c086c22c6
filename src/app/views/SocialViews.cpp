/*
 * Builds five list screens, three of friends and two of contests, from one pattern. AddList makes
 * the screen, its sheet and its list, and hands the list a builder for its rows. A builder lays
 * out a shared card, fills the handles of the row's component and adds one or two buttons counted
 * from the right edge.
 */
#include "app/views/SocialViews.h"

#include "app/theme/Screens.h"
#include "screens/ContestLists.h"
#include "screens/FriendLists.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

// The card's texts are placed for this height: the header covers 20 to 58 from the top and the
// description 58 to 90.
constexpr float kRowHeight = 112;

/// A card with a picture at the left of two lines, and room for buttons at the right.
template <class Row>
Row& AddCard(Object& root) {
  // Row can be any component with the handles spriteIcon, labelHeader and labelDescription. Both
  // texts stop 200 short of the right edge, enough for two row buttons.
  auto& row = root.Add<Row>();
  Picture(root, "Card", Anchors::Fill(), "Frame_Card").borderScale = 0.7f;
  row.spriteIcon = Icon(root, "spriteIcon", Anchors::Pin(ui::kLeft, {24, 0}, Vec2(76)));
  row.labelHeader = LeftText(root, "labelHeader", Anchors::TopStrip(20, 38, 120, 200), Font::InkHeading, 28);
  row.labelDescription = LeftText(root, "labelDescription", Anchors::TopStrip(58, 32, 120, 200), Font::InkBody, 21);
  return row;
}

/// `place` counts from the right.
ui::Button* AddRowButton(Object& root, std::string name, int place, Tone tone, std::string icon) {
  // Buttons are 66 wide and 76 apart. Place 0 covers 26 to 92 from the right edge and place 1
  // covers 102 to 168; a place 2 would run into the texts.
  const Anchors at = Anchors::Pin(ui::kRight, {-26 - 76 * place, 0}, Vec2(66));
  return IconButton(root, std::move(name), at, tone, std::move(icon)).Button();
}

// A template because the three friend rows are separate types with the same handles.
template <class Row>
void BuildFriendRow(Object& root) {
  Row& row = AddCard<Row>(root);
  row.spriteIcon->SetSpriteName("Icon_Common_Player");
  Picture(row.spriteIcon->Owner(), "Rim", Anchors::Fill(-4), "Frame_Gold").borderScale = 0.6f;
  row.buttonInvite = AddRowButton(root, "buttonInvite", 1, Tone::Green, "Icon_Common_Invite");
  row.buttonRemove = AddRowButton(root, "buttonRemove", 0, Tone::Red, "Icon_Common_Trash");
}

void BuildChallengeRow(Object& root) {
  auto& row = AddCard<Item_Challenge>(root);
  row.buttonAction = AddRowButton(root, "buttonAction", 0, Tone::Green, "Icon_Common_CrossedSwords_2");
}

void BuildTournamentRow(Object& root) {
  auto& row = AddCard<Item_Tournament>(root);
  row.buttonDismiss = AddRowButton(root, "buttonDismiss", 0, Tone::Red, "Icon_Common_Close");
}

/// `topic` names the icon and the texts of the empty list.
template <class Controller>
void AddList(Object& interface, std::string_view headingKey, const std::string& topic, Template::Builder buildRow) {
  // The topic "Friends" gives "String_Friends_Empty" and "Icon_Common_Friends", so both must exist
  // for a new topic.
  auto& screen = Screen<Controller>(interface);
  List(screen, Sheet(screen, headingKey).body, kRowHeight, "String_" + topic + "_Empty", "Icon_Common_" + topic,
       std::move(buildRow));
}

}  // namespace

// The three lists share a topic, and with it the icon and text shown when empty; they differ in
// heading, controller and row type.
void AddFriendLists(Object& interface) {
  AddList<PanelController_FacebookFriends>(interface, "String_Friends_Header_Facebook", "Friends",
                                           BuildFriendRow<Item_FacebookFriend>);
  AddList<PanelController_GooglePlayGamesFriends>(interface, "String_Friends_Header_PlayGames", "Friends",
                                                  BuildFriendRow<Item_GooglePlayGamesFriend>);
  AddList<PanelController_AppleGameCenterFriends>(interface, "String_Friends_Header_GameCenter", "Friends",
                                                  BuildFriendRow<Item_AppleGameCenterFriend>);
}

void AddContestLists(Object& interface) {
  AddList<PanelController_Challenges>(interface, "String_Challenges_Header", "Challenges", BuildChallengeRow);
  AddList<PanelController_Tournaments>(interface, "String_Tournaments_Header", "Tournaments", BuildTournamentRow);
}

}  // namespace Kelvane::Fenwar2
