/*
 * Drives screens, lists and buttons frame by frame and checks the layouts, scroll bars and hooks
 * that result. The fixture builds one scene with a fading screen that logs its hooks and a list of
 * numbered rows, both reached through the shared Manager_Layouts. Fades and list rebuilds advance
 * as frames run, so a test acts, runs frames or seconds, and then reads the state. The expected
 * times rest on a fade of 0.4 seconds and on thirty frames a second.
 */
#include <gmock/gmock.h>

#include "app/theme/Screens.h"
#include "screens/FriendLists.h"
#include "tests/support/Pointer.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Testing;
using testing::ElementsAre;
using enum Layout_Name;

class LoggingScreen : public MenuScreen {
 public:
  LoggingScreen() : MenuScreen(Common_Credits) {}

  std::vector<std::string> hooks;

 protected:
  void OnBeforeShow(const std::string& panel) override {
    MenuScreen::OnBeforeShow(panel);
    hooks.push_back("before show");
  }
  void OnAfterShow(const std::string& /*panel*/) override { hooks.push_back("after show"); }
  void OnBeforeHide(const std::string& /*panel*/) override { hooks.push_back("before hide"); }
  void OnAfterHide(const std::string& panel) override {
    MenuScreen::OnAfterHide(panel);
    hooks.push_back("after hide");
  }
};

class NumberList : public ListScreen {
 public:
  NumberList() : ListScreen(Common_Notes) {}

  // Both fields are set before Rebuild because Entries and CurrentName read them. Leaving out the
  // second argument clears the current row of an earlier fill.
  void Fill(int count, std::string current = {}) {
    _count = count;
    _current = std::move(current);
    Rebuild();
  }

 protected:
  ListEntries Entries() override {
    ListEntries entries;
    // Each builder copies i, because rows are built in later frames, when the loop variable is
    // gone.
    for (int i = 0; i < _count; ++i) entries.push_back([i](Object& row) { row.name = std::to_string(i); });
    return entries;
  }
  std::string CurrentName() override { return _current; }

 private:
  int _count = 0;
  std::string _current;
};

/// Friends without a service that knows them.
class FriendList final : public FriendsScreen {
 public:
  FriendList() : FriendsScreen(Common_FacebookFriends, Vesk::IService_Facebook::Instance()) {}

  using FriendsScreen::ScrollBarReading;

  void Fill(int count) {
    _count = count;
    Rebuild();
  }

 protected:
  ListEntries Entries() override {
    return ListEntries(_count, [](Object& /*row*/) {});
  }

 private:
  int _count = 0;
};

class ScreenSystem : public testing::Test {
 protected:
  void SetUp() override {
    panel = theme::Layer(screen, "Panel_Main", theme::Motion::Fade, 0.4f).Parent();
    theme::List(list, theme::Sheet(list, {}).body, 100, {}, {}, [](Object& /*row*/) {});
    scene.SetActive(true);
    RunFrames(2);
  }

  // The scene starts inactive, so that everything is built before SetUp wakes it. The order of
  // these members matters: interface needs scene, and both screens need interface.
  Object& scene = Object::Create("Scene", false);
  Object& interface = theme::Interface(scene);
  LoggingScreen& screen = theme::Screen<LoggingScreen>(interface);
  NumberList& list = theme::Screen<NumberList>(interface);
  Manager_Layouts& layouts = Manager_Layouts::Instance();
  Object* panel = nullptr;
};

TEST_F(ScreenSystem, ASwitchWaitsForTheHideAndThenForTheShow) {
  EXPECT_FALSE(panel->IsActive());
  layouts.Show(Common_Credits);
  RunSeconds(1);
  EXPECT_TRUE(panel->IsActive());

  layouts.Show(Common_Notes);
  layouts.Show(Undefine);
  // After 0.3 seconds the fade of 0.4 still holds Credits. At 0.5 Notes is current, but it stays
  // NextLayout until its own show has ended. The request for Undefine changes nothing.
  RunSeconds(0.3f);
  EXPECT_EQ(layouts.CurrLayout(), Common_Credits);
  RunSeconds(0.2f);
  EXPECT_EQ(layouts.CurrLayout(), Common_Notes);
  EXPECT_EQ(layouts.NextLayout(), Common_Notes);
  RunSeconds(0.3f);
  EXPECT_EQ(layouts.NextLayout(), Undefine);
  EXPECT_EQ(layouts.PrevLayout(), Common_Credits);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_THAT(screen.hooks, ElementsAre("before show", "after show", "before hide", "after hide"));
}

TEST_F(ScreenSystem, ClosingAScreenBeforeTheSceneHasAHomeLayoutHidesEveryScreen) {
  layouts.Show(Common_Credits);
  RunSeconds(1);
  layouts.ShowMain();
  RunSeconds(1);
  EXPECT_EQ(layouts.CurrLayout(), Undefine);
  EXPECT_FALSE(panel->IsActive());
}

TEST_F(ScreenSystem, OfTwoSwitchesOnlyTheSecondArrives) {
  layouts.Show(Common_Credits);
  layouts.Show(Common_Notes);
  RunSeconds(1);
  EXPECT_EQ(layouts.CurrLayout(), Common_Notes);
  // Credits never became current, so it isn't the previous layout either, and not even its first
  // hook ran.
  EXPECT_EQ(layouts.PrevLayout(), Undefine);
  EXPECT_TRUE(screen.hooks.empty());
}

TEST_F(ScreenSystem, ARunningClipIsTurnedBackWhereItStands) {
  EXPECT_EQ(screen.HidePanel("Panel_Main"), 0);
  EXPECT_EQ(screen.ShowPanel("Panel_Unknown"), 0);
  EXPECT_EQ(screen.ShowPanel("Panel_Main"), 0.4f);
  RunFrames(3);
  // Three frames put the fade 0.1 seconds in, so hiding takes 0.1 back, and showing again from
  // there takes the remaining 0.3.
  EXPECT_NEAR(screen.HidePanel("Panel_Main"), 0.1f, 1e-4f);
  EXPECT_NEAR(screen.ShowPanel("Panel_Main"), 0.3f, 1e-4f);
  screen.HideAllPanels();
  RunSeconds(1);
  // A show that is turned back never reports its end, and the hide that turned it back doesn't
  // report its beginning.
  EXPECT_THAT(screen.hooks, ElementsAre("before show", "after hide"));
  EXPECT_FALSE(panel->IsActive());

  EXPECT_EQ(screen.HideAllPanels(), 0);
  EXPECT_EQ(screen.ShowAllPanels(), 0.4f);
  RunSeconds(1);
  EXPECT_EQ(panel->Get<ui::Panel>()->color.a, 1);
}

TEST_F(ScreenSystem, AHideThatAShowTurnedBackIsToldAndRunsForwardWhenHiddenAgain) {
  screen.ShowPanel("Panel_Main");
  RunSeconds(1);
  screen.hooks.clear();
  const LogCapture log;

  // Closed, opened again and closed again within one fade, as quick taps do.
  EXPECT_EQ(screen.HidePanel("Panel_Main"), 0.4f);
  RunFrames(3);
  EXPECT_NEAR(screen.ShowPanel("Panel_Main"), 0.1f, 1e-4f);
  RunFrames(1);
  // The hide stood at 0.1, and one frame backward leaves 0.0667, which is 0.4 / 6. As a share of
  // the clip that is 0.0667 / 0.4 = 0.1666, the number in the log line below.
  EXPECT_NEAR(screen.HidePanel("Panel_Main"), 0.4f - 0.4f / 6, 1e-4f);
  RunSeconds(1);

  EXPECT_THAT(screen.hooks, ElementsAre("before hide", "after hide"));
  EXPECT_FALSE(panel->IsActive());
  EXPECT_THAT(log.Lines(),
              ElementsAre(testing::StartsWith("LoggingScreen: the hide of Panel_Main ran backward at 0.1666")));
}

TEST_F(ScreenSystem, TheCloseButtonAndTheBackgroundLeadHomeButTheWindowDoesNot) {
  layouts.MainLayout = Common_Credits;
  // The corner lies outside the list's window, while {0, 0} lies inside it.
  const Vec2 corner{-600, -300};
  for (const bool byButton : {true, false}) {
    layouts.Show(Common_Notes);
    RunSeconds(1);
    TapAt({0, 0});
    EXPECT_EQ(layouts.NextLayout(), Undefine);
    byButton ? Tap("buttonClose") : TapAt(corner);
    RunSeconds(1);
    EXPECT_EQ(layouts.CurrLayout(), Common_Credits);
  }
  TapAt(corner);
  EXPECT_EQ(layouts.NextLayout(), Undefine) << "a hidden list takes no touches";
}

TEST_F(ScreenSystem, AHiddenListBuildsOneLiveRowAFrameAndCentresTheCurrent) {
  list.Fill(30);
  RunFrames(3);
  list.Fill(20, "12");
  RunFrames(5);
  // Five frames after the second fill five rows stand, and none of the first fill's rows is
  // counted any more.
  EXPECT_EQ(list.goItemList->Children().size(), 5U);
  RunSeconds(3);
  ASSERT_EQ(list.goItemList->Children().size(), 20U);

  const Object& current = *list.goItemList->Children()[12];
  EXPECT_TRUE(current.IsActiveInTree());
  EXPECT_NEAR(current.WorldPosition().y, current.GetInParents<ui::ScrollView>()->Owner().WorldPosition().y, 0.5f);
  // Row 12 has 7 of the 19 steps between the first and the last row still below it.
  EXPECT_NEAR(list.scrollBarItemList->Value(), 7.0f / 19, 1e-3f);

  list.Fill(1);
  RunSeconds(1);
  // A single row leaves no steps to divide by, and the bar must then read 0.
  EXPECT_EQ(list.scrollBarItemList->Value(), 0);
}

TEST_F(ScreenSystem, AListWithoutACurrentRowIsRebuiltWhereItWasScrolled) {
  list.Fill(30);
  RunSeconds(2);
  ui::ScrollView& view = *list.goItemList->GetInParents<ui::ScrollView>();
  view.SetDragAmount({0, 0.5f});
  // The distance from the limit is compared instead of DragAmount, because the same share means
  // another place once the list grows from 30 to 40 rows.
  const float scrolled = view.Position().y - view.Limits().y;
  list.Fill(40);
  RunFrames(3);
  list.Fill(40);
  RunSeconds(2);
  EXPECT_NEAR(view.Position().y - view.Limits().y, scrolled, 0.5f) << "measured before the first of two rebuilds";

  list.Fill(12);
  RunSeconds(1);
  EXPECT_EQ(view.DragAmount().y, 1) << "no further than the end of the shorter list";
}

// The friends' bar starts again after each whole length of the list, where the other lists' bar stops at the ends.
TEST(FriendsScreen, ItsScrollBarGoesRoundOncePerLengthOfTheList) {
  Object& scene = Object::Create("Scene", false);
  auto& friends = theme::Screen<FriendList>(theme::Interface(scene));
  theme::List(friends, theme::Sheet(friends, {}).body, 100, {}, {}, [](Object& /*row*/) {});
  scene.SetActive(true);
  friends.Fill(4);
  RunSeconds(1);
  ASSERT_EQ(friends.ItemListCount(), 4);
  // Four rows of 100 make a length of 400. For a negative y the reading is the rest of -y / 400,
  // so -550 gives 150 / 400 = 0.375. For a positive y it is one minus that rest, so 550 gives
  // 0.625, and 400 gives 1 where -400 gives 0.
  const struct {
    float y, value;
  } cases[] = {{0, 0}, {-150, 0.375f}, {150, 0.625f}, {-400, 0}, {-550, 0.375f}, {400, 1}, {550, 0.625f}};
  for (const auto& [y, value] : cases) EXPECT_NEAR(friends.ScrollBarReading(y, 100), value, 1e-5f) << y;

  friends.Fill(0);
  RunSeconds(1);
  EXPECT_EQ(friends.ScrollBarReading(-150, 100), 0) << "an empty list has no length to go round";
}

TEST_F(ScreenSystem, ASmartButtonFindsItsPartsLateAndSettlesAfterABump) {
  Item_SmartButton& button = theme::BareButton(interface, "button", theme::At({}, Vec2(100)));
  // No label exists yet, so this text is lost. The later call has to look for the label again.
  button.SetLabelCaptionText("lost");
  ui::Label& caption = theme::Text(button.Owner(), "Label_Caption", {}, theme::Font::Body, 20);
  button.SetLabelCaptionText("found");
  EXPECT_EQ(caption.Text(), "found");

  int clicks = 0;
  // The second delegate replaces the first, so one tap counts once.
  for (int i = 0; i < 2; ++i) SetDelegate(Handle<Item_SmartButton>(button), [&] { ++clicks; });
  Tap("button");
  button.SetButtonIsEnabled(false);
  Tap("button");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.Widget()->color.a, 0.5f);

  // The bump shrinks to nine tenths in each frame: 0.2 * 0.9 * 0.9 = 0.162.
  button.clickScale += 0.2f;
  RunFrames(2);
  EXPECT_NEAR(button.Owner().LocalScale().x, 1.162f, 1e-4f);
}

}  // namespace
}  // namespace Kelvane::Fenwar2
