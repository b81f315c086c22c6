/*
 * Sends simulated taps, drags and wheel turns to small widget trees and checks what the widgets
 * report and where they come to rest. Listeners append short strings to one shared list, so a test
 * compares the whole sequence, including events that must be absent. Positions are in the root's
 * units with the origin at its centre. The list tests share one scroll view, and wait after a
 * gesture for its movement to settle.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/audio/Mixer.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Skin.h"
#include "tests/support/Pointer.h"

namespace Kelvane::ui {
namespace {

using namespace Testing;
using testing::ElementsAre;

class UiInput : public testing::Test {
 protected:
  static Widget& Box(Object& parent, std::string name, Vec2 center, Vec2 size = Vec2(100)) {
    return AddWidget(parent, std::move(name), Anchors::Pin(kCenter, center, size));
  }

  // The listener holds its own copy of the name, taken when the button is added, so renaming the
  // object later would not change what is recorded.
  Button& AddButton(Object& object) {
    auto& button = object.Add<Button>();
    button.onClick += [this, name = object.name] { events.push_back(name); };
    return button;
  }

  /// Ten rows of 100, named "0" to "9", in a window of 300.
  Object& AddList(ScrollView::Movement movement) {
    Widget& window = Box(root, "window", {}, Vec2(300));
    window.clips = true;
    view = window.Owner().Add<ScrollView>();
    view->movement = movement;
    view->content = window.Owner().CreateChild("content");
    Object& rows = view->content->CreateChild("rows");
    // Only the vertical list sets an arrangement; for a horizontal one the grid is added below and
    // keeps its default. Reposition then places the rows at once, without waiting for a frame.
    if (movement == ScrollView::Movement::Vertical) rows.Add<Grid>().arrangement = Grid::Arrangement::Vertical;
    for (int i = 0; i < 10; ++i) AddButton(rows.CreateChild(std::to_string(i)).Add<Widget>().Owner());
    rows.GetOrAdd<Grid>().Reposition();
    return rows;
  }

  Object& root = Root::Create(Object::Create("Scene"));
  Handle<ScrollView> view;
  std::vector<std::string> events;
};

TEST_F(UiInput, OnlyTheTopmostVisibleButtonIsClicked) {
  AddButton(Box(root, "under", {}).Owner());
  Widget& cover = Box(root, "over", {40, 0});
  Button& over = AddButton(cover.Owner());

  TapAt({0, 0});
  TapAt({0, 0}, PointerEvent::kRightButton);
  Drag({0, 0}, {300, 0});
  EXPECT_EQ(FindTapPoint("under").reason, "it is covered by over");
  // The point lies in both boxes, as the cover spans -10 to 90. Disabled, the cover still swallows
  // the tap; only at zero alpha does the tap reach the button beneath.
  over.SetEnabled(false);
  TapAt({0, 0});
  cover.color.a = 0;
  TapAt({0, 0});
  EXPECT_THAT(events, ElementsAre("over", "under"));
}

TEST_F(UiInput, AClickIsHeard) {
  Mixer::SetRunning(true);
  // One second of a constant level, about 0.49 of full scale, so the last sample mixed still falls
  // within the sound and can't be a zero crossing.
  Skin::Instance().clickSound = std::make_shared<AudioClip>(std::vector<std::int16_t>(44100, 16000), 1, 44100);
  AddButton(Box(root, "button", {}).Owner());
  Tap("button");
  std::vector<float> samples(2048);
  Mixer::Mix(samples);
  EXPECT_GT(samples.back(), 0.2f);
}

TEST_F(UiInput, AListenerTellsClicksFromDoubleClicksAndDrags) {
  TouchListener& listener = TouchListener::Of(Box(root, "field", {}, Vec2(600)).Owner());
  listener.onPress += [this](Object&, bool down) { events.push_back(down ? "down" : "up"); };
  listener.onClick += [this](Object&) { events.push_back(fmt::format("click{}", Touch::Current().id)); };
  listener.onDoubleClick += [this](Object&) { events.push_back("double"); };
  Vec2 dragged{};
  listener.onDrag += [&](Object&, Vec2 delta) { dragged += delta; };

  TapAt({10, 10}, 0);
  TapAt({12, 10}, 0);
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("down", "up", "click0", "down", "up", "click0", "double"));

  TapAt({10, 10}, -2);
  // The pause separates the two taps, so this time no double click follows the second.
  RunSeconds(0.5f);
  TapAt({10, 10}, -2);
  Drag({0, 0}, {100, 50});
  Pointer(Phase::Down, {});
  Pointer(Phase::Cancel, {});
  EXPECT_THAT(events, ElementsAre("down", "up", "click-2", "down", "up", "click-2", "down", "up", "down", "up"));
  // The deltas must add up to the finger's whole path, including the stretch before the movement
  // counted as a drag.
  EXPECT_LT(glm::distance(dragged, Vec2(100, 50)), 0.01f);
}

TEST_F(UiInput, AButtonMayVanishUnderTheFinger) {
  Object& object = Box(root, "button", {}).Owner();
  AddButton(object);
  Pointer(Phase::Down, {});
  // Destroyed while pressed: the move and release that follow find their target gone, and no click
  // may come of them.
  object.Destroy();
  RunFrames();
  Pointer(Phase::Move, {30, 0});
  Pointer(Phase::Up, {});
  EXPECT_TRUE(events.empty());
}

TEST_F(UiInput, AGroupKeepsExactlyOneToggleOn) {
  for (const float x : {-200, 0, 200}) {
    auto& toggle = Box(root, fmt::format("at{}", x), {x, 0}).Owner().Add<Toggle>();
    // The first two toggles share a group, so at-200 is off by the time at0 reports on. The third
    // stays out of it: switching it on draws no report from at0, and a second tap switches it off.
    toggle.group = x < 100 ? "pair" : "";
    toggle.onChange +=
        [this] { events.push_back(Toggle::Current()->Owner().name + (Toggle::Current()->IsOn() ? "+" : "-")); };
  }
  for (const char* name : {"at-200", "at-200", "at0", "at200", "at200"}) Tap(name);
  EXPECT_THAT(events, ElementsAre("at-200+", "at-200-", "at0+", "at200+", "at200-"));
}

TEST_F(UiInput, ASliderFollowsTheFingerBeyondItsEnds) {
  Object& object = Box(root, "slider", {100, 0}, {200, 40}).Owner();
  auto& slider = object.Add<Slider>();
  slider.foreground = AddWidget<SpriteWidget>(object, "fill", Anchors::Fill());
  // The track spans 0 to 200, so 50 is a quarter of the way.
  TapAt({50, 0});
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-3f);
  EXPECT_NEAR(slider.ThumbPosition().x, 50, 0.1f);
  Drag({50, 0}, {400, 200});
  EXPECT_EQ(slider.Value(), 1);
}

TEST_F(UiInput, AListDragsCoastsAndSpringsBackWithoutClicking) {
  AddList(ScrollView::Movement::Vertical);
  view->SetDragAmount({0, 0});
  // The content is 1000 high in a window of 300, so the position ranges over 700, from -350 at the
  // top to 350. Rows 0 to 2 are visible here, and row 3 is not.
  EXPECT_EQ(view->Position(), Vec2(0, -350));
  EXPECT_FALSE(FindTapPoint("3").pixel) << "clipped";

  Drag({0, -100}, {30, 0}, 10);
  RunSeconds(1);
  EXPECT_NEAR(view->Position().y, -250, 1);
  EXPECT_EQ(view->Position().x, 0);
  Tap("3");

  // The drag alone would lead from -250 to -150; ending above -100 takes at least 50 more of
  // coasting.
  Drag({0, -100}, {0, 0});
  RunSeconds(2);
  EXPECT_GT(view->Position().y, -100) << "a flick carries on";

  view->SetDragAmount({0, 0});
  Drag({0, 100}, {0, -100});
  EXPECT_LT(view->Position().y, -380);
  RunSeconds(1.5f);
  EXPECT_EQ(view->Position().y, -350);
  EXPECT_THAT(events, ElementsAre("3"));
}

TEST_F(UiInput, TheWheelAndTheScrollBarMoveAList) {
  AddList(ScrollView::Movement::Vertical);
  Object& object = Box(root, "bar", {200, 0}, {20, 300}).Owner();
  auto& bar = object.Add<ScrollBar>();
  bar.direction = Direction::BottomToTop;
  bar.foreground = AddWidget<SpriteWidget>(object, "handle", Anchors::Fill());
  bar.view = view;

  Pointer(Phase::Wheel, {}, PointerEvent::kLeftButton, 20);
  RunSeconds(1.5f);
  EXPECT_EQ(view->Position().y, -350);
  EXPECT_NEAR(bar.foreground->region.y, 0.7f, 1e-3f);
  // The handle covers 300 / 1000 of the 300 track, which is 90, and leaves 210 to travel. Moving
  // it by 105 is half of that, so the list goes from -350 to the middle, 0.
  Drag({200, 140}, {200, 35});
  EXPECT_NEAR(view->Position().y, 0, 1);
}

TEST_F(UiInput, ACarouselComesToRestOnAChild) {
  Object& rows = AddList(ScrollView::Movement::Horizontal);
  auto& carousel = rows.Add<CenterOnChild>();
  carousel.onCenter += [this](Object* child) { events.push_back("centre " + child->name); };
  carousel.CenterOn(*rows.Children()[0]);
  RunSeconds(2);
  EXPECT_EQ(view->Position().x, 450) << "even the first";

  Drag({0, 0}, {-30, 0}, 10);
  RunSeconds(2);
  // The slow drag before this one fell back to child 0. This one covers only 45 of the 100 between
  // children, less than half, yet as a flick it advances to child 1; the wheel then adds one more,
  // and 450 - 2 * 100 = 250.
  Drag({0, 0}, {-45, 0});
  RunSeconds(2);
  Pointer(Phase::Wheel, {}, PointerEvent::kLeftButton, -1);
  RunSeconds(2);
  EXPECT_THAT(events, ElementsAre("centre 0", "centre 0", "centre 1", "centre 2"));
  EXPECT_EQ(view->Position().x, 250);
}

TEST_F(UiInput, AnEndlessListBringsItsRowsRound) {
  AddList(ScrollView::Movement::Vertical).Add<WrapContent>().endless = true;
  view->bounds = Rect{-50, -1e5f, 100, 2e5f};
  // Row 0 sits at 450 in the content, so this puts it at 1000. Brought round by the list's length
  // of 1000, it lands at 0. The wide bounds above let the position go past the usual end of 350.
  view->SetPosition({0, 550});
  RunFrames();
  EXPECT_EQ(FindTapPoint("0").pixel, Root::ToPixel({0, 0}));
}

}  // namespace
}  // namespace Kelvane::ui
