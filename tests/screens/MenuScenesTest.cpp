/*
 * Plays the menus through taps, drags and the back key, and checks the current layout, the visible
 * texts, the model and what can be tapped. The MenuScenes fixture starts the game, empties the
 * toast queue and waits for the factions screen; the FolderNotice tests begin with
 * Game::RefuseDataFolder instead. The model, the layouts, the display size and the quit request
 * are shared state that outlasts a single step, so loops put back or rebuild what their next pass
 * needs. Many changes show some frames later, so frames are usually run between an action and its
 * check.
 */
#include <gmock/gmock.h>

#include "app/Game.h"
#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Application.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Probe.h"
#include "platform/ui/Root.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextTable.h"
#include "screens/Dialogs.h"
#include "screens/PanelController_DialogBox.h"
#include "screens/PanelController_Factions.h"
#include "screens/PanelController_Levels.h"
#include "screens/PanelController_MessageBox.h"
#include "screens/Scene_Name.h"
#include "screens/lists/PanelController_Messages.h"
#include "screens/skills/PanelController_Skills.h"
#include "tests/support/Pointer.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Testing;
using namespace Vesk;
using testing::Contains;
using testing::Not;
using enum Layout_Name;

class MenuScenes : public testing::Test {
 protected:
  void SetUp() override {
    Game::Start();
    RunSeconds(2);
    // Messages queued by the start are dropped, so that a test's own toasts come first and Queue()
    // begins at index 0.
    ModelBody_Messages::Instance().Queue.clear();
    RunSeconds(2.5f);
    ASSERT_EQ(Layout(), Singleplayer_Game_Factions);
  }
  void TearDown() override { World::DestroyAll(); }

  static Layout_Name Layout() { return Manager_Layouts::Instance().CurrLayout(); }
  static void Press(std::string_view name) {
    Tap(name);
    RunSeconds(1.5f);
  }
  static void Back() {
    Strike(Key::Escape);
    RunSeconds(1);
  }
  // Borrows a message that the game already has: the queue's length is the index, so calls in a
  // row take entries 0, 1, 2 and so on as long as the queue isn't drained between them. Kind and
  // text are overwritten in the shared entry, and the returned pointer lets a test watch its
  // state.
  static std::shared_ptr<ModelFoot_Message> Queue(std::string kind, std::string text) {
    auto message = game.Messages()[ModelBody_Messages::Instance().Queue.size()];
    message->Kind = std::move(kind);
    message->message = std::move(text);
    ModelBody_Messages::Instance().EnqueueMessage(message);
    return message;
  }

  // Bound once for all tests, so Body() has to give the same object through each Game::Start and
  // World::DestroyAll.
  static inline ModelBody_Game& game = ModelBody_Game::Body();
};

TEST_F(MenuScenes, TheBackKeyOverADialogAsksToLeaveWithTheDialogsWayBack) {
  bool firstWasAnswered = false;
  // The fourth value is the layout to go to when the dialog closes. The exit question takes it
  // over, so dismissing that question lands on the navigator although the first dialog was never
  // answered.
  AskPlayer({"First", {}, {}, Singleplayer_Game_Navigator, [&](DialogButton) { firstWasAnswered = true; }});
  RunSeconds(1);
  Back();
  EXPECT_THAT(ui::VisibleTexts(), Contains(Localized("String_Dialogs_Header_GameExit")));
  Back();
  EXPECT_EQ(Layout(), Singleplayer_Game_Navigator);
  EXPECT_FALSE(firstWasAnswered || Application::IsQuitRequested());

  Back();
  Tap("buttonAccept");
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(MenuScenes, TheBackKeyDismissesTheExitQuestionAsNoWouldInEachMenuScene) {
  for (const auto& [scene, button] : {std::pair{kSceneGame, ""}, {kSceneCampaign, "buttonPlay"}}) {
    if (*button) Press(button);
    ASSERT_EQ(Scenes::ActiveName(), scene);
    Manager_Layouts::Instance().Show(Common_Events);
    RunSeconds(1);
    Back();
    ASSERT_EQ(Layout(), Common_DialogBox) << scene;
    Back();
    EXPECT_EQ(Layout(), Common_Events) << scene;
    // An empty callback marks the question as answered, and the back key has to clear it just as a
    // button does.
    EXPECT_FALSE(ModelBody_Dialogs::Instance().onButton) << "the question is answered, " << scene;
    Back();
    EXPECT_EQ(Layout(), Common_DialogBox) << "and may be asked again, " << scene;
    Press("buttonReject");
    EXPECT_EQ(Layout(), Common_Events) << scene;
    Press("buttonClose");
  }
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(MenuScenes, TheBackKeyWorksWhenASceneNeverReachedItsFirstLayout) {
  // Press would run 1.5 seconds and could miss the moment wanted here: the campaign's first layout
  // is next but not yet current. Showing another layout at that point takes its place.
  Tap("buttonPlay");
  while (Manager_Layouts::Instance().NextLayout() != Singleplayer_Campaign_Levels) RunFrames();
  Manager_Layouts::Instance().Show(Common_Events);
  RunSeconds(1);
  Back();
  EXPECT_EQ(Layout(), Common_DialogBox);
}

TEST_F(MenuScenes, ASheetAndItsWayOutFitAWindowOfAnyShape) {
  for (const auto& [width, height] : {std::pair{5120, 1440}, {3840, 360}, {640, 2160}, {640, 360}}) {
    Display::width = width;
    Display::height = height;
    RunFrames();
    Press("buttonAchievements");
    // World y is 0 at the middle of the display, so the edges lie at plus and minus half of
    // DisplaySize().y. Pressing buttonClose afterwards shows that the way out can be reached too.
    for (const ui::Root::Shown& shown : ui::Root::First()->ShownWidgets()) {
      if (shown.widget->Owner().name != "Window") continue;
      EXPECT_LE(shown.widget->WorldRect().Max().y, ui::Root::DisplaySize().y / 2) << width;
      EXPECT_GE(shown.widget->WorldRect().Min().y, ui::Root::DisplaySize().y / -2) << width;
    }
    Press("buttonClose");
    EXPECT_EQ(Layout(), Singleplayer_Game_Factions) << width;
  }
}

TEST_F(MenuScenes, ALockedSkillShowsEachOfItsTasksAsSoonAsItIsMet) {
  Press("buttonMagicSkills");
  Press("goItemButtonList/FireWave");
  const auto task = ModelBody_Faction::Body().GetEventByName("FireWave");
  const auto& target = task->targetsForCompleted().back();
  // Writing the preference behind the last target meets that target alone. The task must still be
  // running afterwards, since the point is a task that is partly done.
  VeskPrefs::SetValue(target.data, target.value);
  RunSeconds(1);
  ASSERT_TRUE(target.done && task->IsRunning());
  EXPECT_THAT(ui::VisibleTexts(), Contains(testing::HasSubstr(target.GetTargetText())));
}

TEST_F(MenuScenes, ACardAndItsButtonShowEachLevelOfTheSkill) {
  Press("buttonExtraSkills");
  const auto& screen = *World::FindActive<PanelController_ExtraSkills>();
  const auto skill = ModelBody_Faction::Body().GetExtraSkillByName("UnitPowerGain");
  const auto named = [](const auto& row) { return row.Owner().name == "UnitPowerGain"; };
  // Card and button are rows of the same name in two lists. They are looked up once and read
  // through all levels, so a level change has to update these rows in place and not rebuild them.
  const auto& card = *screen.goItemList->FindInChildren<SkillCard>(named);
  const auto& button = *screen.goItemButtonList->FindInChildren<SkillButton>(named);
  const std::string locked = card.labelValue->Text();
  ASSERT_THAT(locked, testing::HasSubstr("[ffff80]"));
  skill->level.SetValue(-3);
  RunFrames();
  EXPECT_EQ(card.labelValue->Text(), locked) << "a hidden skill is shown as a locked one";

  // Below 0 a dash stands in place of the level: at -3 the skill is drawn as locked and dimmed to
  // 0.5, at -1 it has the open lock at full brightness. From 0 on the number itself shows, with
  // the upgrade arrow.
  const struct {
    int level;
    const char* caption;
    const char* shownLevel;
    float brightness;
  } cases[] = {{-3, "Icon_Common_Menu_1_Square", "-", 0.5f},
               {-1, "Icon_Common_Lock_1_Open", "-", 1},
               {0, "Icon_Common_DoubleArrow_1_Up", "0", 1},
               {4, "Icon_Common_DoubleArrow_1_Up", "4", 1}};
  for (const auto& [level, caption, shownLevel, brightness] : cases) {
    skill->level.SetValue(level);
    RunFrames();
    EXPECT_TRUE(card.buttonUpgrade->Owner().IsActive()) << level;
    EXPECT_EQ(card.buttonUpgrade->spriteCaption->SpriteName(), caption) << level;
    EXPECT_EQ(button.labelDescription->Text(), shownLevel) << level;
    EXPECT_EQ(button.labelDescription->color.r, brightness) << level;
  }
  // The level is still 4 from the last case, so the next value and the price of 3600 coins are
  // those of the step to level 5.
  EXPECT_EQ(card.labelValue->Text(), skill->CurrentAndNextValueText());
  EXPECT_EQ(card.buttonUpgrade->labelCaption->Text(), "3600[Currency_Coins]");

  skill->level.SetValue(5);
  RunFrames();
  EXPECT_FALSE(card.buttonUpgrade->Owner().IsActive()) << "there is no level above the fifth";
  EXPECT_EQ(card.labelValue->Text(), skill->MaximumValueText());
}

TEST_F(MenuScenes, ADialogOffersOnlyTheButtonsAskedForAndAnswersOnce) {
  // The exit question, with both its buttons, goes through the box first, so the dialog below has
  // to take one button away and move the other to the middle.
  Back();
  Press("buttonReject");
  int answers = 0;
  AskPlayer({"Header", {}, {}, Singleplayer_Game_Factions, [&](DialogButton) { ++answers; }});
  Signal_ShowDialog::Instance().Dispatch(false, true);
  RunSeconds(1);
  EXPECT_FALSE(ui::FindTapPoint("buttonAccept").pixel);
  EXPECT_NEAR(ui::Root::ToWorld(ui::FindTapPoint("buttonReject").pixel.value()).x, 0, 1);
  EXPECT_FALSE(ui::FindTapPoint("buttonPlay").pixel);
  // The second tap follows with no wait between, while the box may still be closing, and must not
  // reach the callback.
  Tap("buttonReject");
  Tap("buttonReject");
  EXPECT_EQ(answers, 1);
}

TEST_F(MenuScenes, ANoticeIsAcknowledgedWithItsOneButtonAndAQuestionAfterItIsAnsweredYesOrNo) {
  const std::string ok = Localized("String_Dialogs_Ok"), yes = Localized("String_Dialogs_Accept"),
                    no = Localized("String_Dialogs_Reject");
  // Each kind twice in a row and each after the other.
  for (const bool isNotice : {true, true, false, false, true}) {
    AskPlayer({"Header", "Message", {}, Singleplayer_Game_Factions, {}, isNotice});
    RunSeconds(1);
    const std::vector<std::string> texts = ui::VisibleTexts();
    const auto shows = [&texts](const std::string& text) { return std::ranges::count(texts, text); };
    EXPECT_EQ(std::tuple(shows(ok), shows(yes), shows(no)), isNotice ? std::tuple(1, 0, 0) : std::tuple(0, 1, 1))
        << (isNotice ? "a notice" : "a question");
    Press("buttonAccept");
    EXPECT_EQ(Layout(), Singleplayer_Game_Factions);
  }
}

// Walks up the parents starting with the object itself, so an object counts as below itself and a
// null object gives false.
bool IsBelow(const Object* object, const Object& ancestor) {
  for (; object; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

// Wherever a map comes to rest on the level that the player has chosen, each level that shows is whole: its round
// button and its number plate. Only the map's own toasts may lie over it for a while.
TEST_F(MenuScenes, NoControlCoversALevelOfEitherMapWhereverTheMapRests) {
  auto& faction = ModelBody_Faction::Body();
  // One earned spin brings in the slots button, a control that could cover a level; the assertion
  // on buttonSlots makes sure it is there.
  ModelBody_Game::Head()->freeSpinsEarned.SetValue(1);
  for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}, {640, 360}, {2560, 1080}}) {
    Display::width = width;
    Display::height = height;
    for (const auto& campaign : faction.Campaigns()) {
      faction.currentCampaignName.SetValue(campaign->Name());
      Manager_Scenes::Instance().LoadScene(kSceneCampaign);
      RunSeconds(3);
      const auto& levels = ModelBody_Campaign::Body().Levels();
      // All levels begin at -2. In the loop below the chosen one stands at -1 and those before it
      // stay at 1, as if the player had worked through the map.
      for (const auto& level : levels) level->state.SetValue(-2);
      RunSeconds(1);
      ASSERT_TRUE(ui::FindTapPoint("buttonSlots").pixel);
      const auto& screen = *World::FindActive<PanelController_Levels>();
      const Object& map = screen.Owner();
      const Object* toasts = &World::FindActive<PanelController_MessageBox>()->Owner();
      auto& view = *map.GetInChildren<ui::ScrollView>();
      for (const auto& chosen : levels) {
        chosen->state.SetValue(-1);
        // Minus the level's position would bring it to the middle, and the clamp stops where the
        // view does. With limits of -500 and 500, a level at 900 gives -500 and rests off centre.
        view.SetPosition(glm::clamp(-chosen->Position, view.Limits().Min(), view.Limits().Max()));
        RunFrames();
        for (const auto* button : map.GetAllInChildren<ItemButton_Level>()) {
          const Vec2 middle = button->Owner().WorldPosition();
          // The middle and four points 34 units out probe the round button; the pair 22 to each
          // side and 42 off the middle probes the number plate.
          for (const Vec2 offset : {Vec2(0, 0), {-34, 0}, {34, 0}, {0, 34}, {0, -34}, {-22, -42}, {22, -42}}) {
            const Vec2 point = middle + offset;
            // What lies beyond the map's edges is not shown, and not covered.
            if (!view.Owner().Get<ui::Widget>()->WorldRect().Contains(point)) continue;
            // Nothing hit counts as uncovered. The message reads hit->Owner() only when the check
            // has failed, and then hit is not null.
            const ui::Widget* hit = ui::Root::First()->WidgetAt(point);
            EXPECT_TRUE(!hit || IsBelow(&hit->Owner(), map) || IsBelow(&hit->Owner(), *toasts))
                << width << "x" << height << " at " << chosen->Name() << ": " << hit->Owner().name << " covers "
                << button->Owner().name;
          }
        }
        chosen->state.SetValue(1);
      }
    }
  }
}

// What the player reads is the name as it is, or of a name too long to read its start and its end.
TEST(FolderNotice, NamesTheFolderAndWhyBeforeAnyPlayAndItsAnswerLeaves) {
  // This makes 6 + 300 + 8 = 314 characters, too long to show whole. What stays is the first 40
  // (/home/ and 34 letters), the ellipsis, and the last 100 (92 letters and /fenwar2).
  const std::string deep = "/home/" + std::string(300, 'd') + "/fenwar2";
  const struct {
    std::string folder;
    std::string shown;
  } cases[] = {
      {"/home/player/.local/share/fenwar2", "/home/player/.local/share/fenwar2"},
      {"/home/[ff0000]red[-] [Currency_Coins]/fenwar2", "/home/[ff0000]red[-] [Currency_Coins]/fenwar2"},
      {deep, deep.substr(0, 40) + "\u2026" + deep.substr(deep.size() - 100)},
  };
  for (const auto& [folder, shown] : cases) {
    SCOPED_TRACE(folder);
    Game::RefuseDataFolder({std::make_error_code(std::errc::not_a_directory), folder});
    RunSeconds(1);
    std::vector<std::string> read;
    for (const std::string& text : ui::VisibleTexts()) {
      // Currency_Coins is given as a known symbol, so a tag in the folder's name that still worked
      // as markup would be missing from the plain text and the name would not match.
      std::string plain = ui::ParseMarkup(text, [](std::string_view name) { return name == "Currency_Coins"; }).plain;
      // Marks that keep the name as it reads, which show nothing.
      for (const std::string_view mark : {"\u200B", "\u200E", "\u2066", "\u2069"}) {
        for (std::size_t at; (at = plain.find(mark)) != std::string::npos;) plain.erase(at, mark.size());
      }
      read.push_back(std::move(plain));
    }
    EXPECT_THAT(read, Contains(Localized("String_Dialogs_Header_FolderUnusable")));
    EXPECT_THAT(read, Contains(testing::HasSubstr(fmt::format("\n{}\n{}\n", shown, "Not a directory"))));
    EXPECT_FALSE(ui::FindTapPoint("buttonPlay").pixel);
    Tap("buttonAccept");
    RunFrames();
    EXPECT_TRUE(Application::IsQuitRequested());
    // The cases share one process: without this the next one would find the quit already requested
    // before its tap, and the old notice still in the world.
    Application::CancelQuit();
    World::DestroyAll();
  }
}

// The widest letters, in one name longer than a line and in the longest that is shown whole, and a name in Hangul,
// whose words are otherwise kept whole.
TEST(FolderNotice, ReadsAtItsOwnSizeInEveryLanguageWhateverTheName) {
  std::string hangul = "/home/";
  for (int i = 0; i < 40; ++i) hangul += "폴";
  for (const std::string& language : ui::TextTable::Instance().Languages()) {
    ui::TextTable::Instance().SetLanguage(language);
    for (const std::string& folder :
         {"/home/" + std::string(120, 'W') + "/fenwar2", "/" + std::string(300, 'W'), hangul + "/fenwar2"}) {
      SCOPED_TRACE(language + " " + folder.substr(0, 12));
      Game::RefuseDataFolder({std::make_error_code(std::errc::too_many_symbolic_link_levels), folder});
      RunSeconds(1);
      const ui::Label& message = *World::FindActive<PanelController_DialogBox>()->labelMessage;
      // Lays the same text out again in the label's style and size. The font size it settles on
      // equals the style's when the text fits without being shrunk.
      const ui::TextLayout layout(ui::ParseMarkup(message.Text(), {}), message.style, message.Size());
      EXPECT_EQ(layout.FontSize(), message.style.size);
      World::DestroyAll();
    }
  }
}

TEST(FolderNotice, TheBackKeyAnswersItAsItsButtonDoes) {
  Game::RefuseDataFolder({std::make_error_code(std::errc::not_a_directory), "/home/player/.local/share/fenwar2"});
  RunSeconds(1);
  Strike(Key::Escape);
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(MenuScenes, ToastsComeOneByOneAndAnUnknownKindBlocksNothing) {
  const LogCapture log;
  // The unknown kind goes first, where it would hold up the rest if it were not passed over.
  Queue("Huge", "unknown");
  const auto brief = Queue("SmallAutoHide", "brief");
  const auto lasting = Queue("Big", "lasting");
  const auto fleeting = Queue("BigAutoHide", "fleeting");
  RunSeconds(2.5f);
  EXPECT_EQ(log.Count("unknown kind 'Huge'"), 1);
  EXPECT_THAT(ui::VisibleTexts(), testing::AllOf(Contains("brief"), Not(Contains("lasting"))));

  Tap("buttonSmallNext");
  // Long enough for the timer of the toast just tapped away to run out if it were left going; it
  // would then close the lasting one, which has to wait for its button.
  RunSeconds(8);
  EXPECT_EQ(brief->State(), ModelFoot_Message::StateType::Seen);
  EXPECT_NE(lasting->State(), ModelFoot_Message::StateType::Seen);
  EXPECT_THAT(ui::VisibleTexts(), Contains("lasting")) << "the first one's timer must not take it";

  Tap("buttonBigNext");
  RunSeconds(6);
  EXPECT_EQ(fleeting->State(), ModelFoot_Message::StateType::Seen);
  EXPECT_THAT(ui::VisibleTexts(), Not(Contains("fleeting")));
}

TEST_F(MenuScenes, TheMessagesListStaysWhereItWasScrolledWhileToastsArrive) {
  // Each toast rebuilds the list; the frames between them let the build before reach a given row, or none yet.
  const std::vector<int> cases[] = {{}, {5}, {5, 5}, {1}};
  // One toast for the first request of each case and one for each gap: 1 + 2 + 3 + 2 = 8. A change
  // to the cases has to change this number too.
  const int toasts = 8;
  const auto& messages = game.Messages();
  for (const auto& message : messages) message->SetState(ModelFoot_Message::StateType::Shown);
  auto toast = messages.end() - toasts;
  for (auto waiting = toast; waiting != messages.end(); ++waiting) {
    (*waiting)->SetState(ModelFoot_Message::StateType::Waiting);
  }
  Press("buttonMessages");
  RunSeconds(3);
  const auto& rows = *World::FindActive<PanelController_Messages>()->goItemList;
  ASSERT_EQ(rows.Children().size(), messages.size() - toasts);
  ui::ScrollView& view = *rows.GetInParents<ui::ScrollView>();
  EXPECT_EQ(view.DragAmount().y, 0) << "it starts at the top";

  for (const std::vector<int>& gaps : cases) {
    const std::string label = testing::PrintToString(gaps);
    view.SetDragAmount({0, 0.5f});
    RunFrames();
    // The row nearest the middle of the view is the mark to watch. Its name and height are copied,
    // since a rebuild replaces the rows and this one has to be found again by name.
    const Object& middle = *std::ranges::min(rows.Children(), {}, [&view](const Object* row) {
      return std::abs(row->WorldPosition().y - view.Owner().WorldPosition().y);
    });
    const std::string name = middle.name;
    const float y = middle.WorldPosition().y;
    const Vec2 scrolled = view.Position();

    // Rows expected at the end: those there now, one for the first request and one for each gap,
    // so {5, 5} adds 3.
    const size_t count = rows.Children().size() + gaps.size() + 1;
    game.RequestMessage((*toast++)->Name());
    for (const int gap : gaps) {
      RunFrames(gap);
      game.RequestMessage((*toast++)->Name());
    }
    // The rows come back one a frame, and meanwhile the list must not drift toward its start.
    float farthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
      RunFrames();
      if (rows.Children().size() < count) farthest = std::max(farthest, glm::distance(view.Position(), scrolled));
    }
    ASSERT_EQ(rows.Children().size(), count) << label;
    EXPECT_NEAR(VeskTools::Find(rows, name)->WorldPosition().y, y, 0.5f) << label;
    EXPECT_LT(farthest, 0.5f) << "while the rows were rebuilt after " << label;
  }
}

TEST_F(MenuScenes, ARefusedUnlockSaysWhichCurrencyFallsShort) {
  const std::string noCoins = Localized("String_Skills_NotEnoughCoins");
  const std::string noStars = Localized("String_Shell_NotEnoughStars");
  // For the Assassins 99,999 coins are too few, while 100,000 are enough for the Druids, so there
  // the stars decide. The Necromancers come twice in a row, first short of both, then of stars
  // alone, so the reason has to be worked out afresh for the same faction.
  const struct {
    const char* faction;
    int coins, stars;
    std::string reason;
  } cases[] = {{"Assassins", 99999, 500, noCoins},
               {"Druids", 100000, 99, noStars},
               {"Necromancers", 0, 0, noCoins + "\n" + noStars},
               {"Necromancers", 100000, 99, noStars}};
  for (const auto& [faction, coins, stars, reason] : cases) {
    game.Head()->creditCoins.SetValue(coins);
    game.Head()->creditStars.SetValue(stars);
    game.currentFactionName.SetValue(faction);
    RunSeconds(1.5f);
    Press("buttonUnlock");
    Press("buttonAccept");
    EXPECT_THAT(ui::VisibleTexts(), Contains(reason)) << faction << " " << coins << " " << stars;
    EXPECT_FALSE(game.CurrentFaction()->IsStarted()) << faction;
  }
}

TEST_F(MenuScenes, TheFactionChosenLastIsTheOneLoaded) {
  // The second choice comes 1 to 5 frames after the first, so it can meet the first one's load at
  // different points. Druids and Barbarians take turns, so a faction left from the pass before
  // can't be mistaken for the right one.
  for (int frames = 1; frames <= 5; ++frames) {
    game.currentFactionName.SetValue("Assassins");
    RunFrames(frames);
    game.currentFactionName.SetValue(frames % 2 ? "Druids" : "Barbarians");
    RunSeconds(1);
    ASSERT_TRUE(ModelBody_Faction::Body().IsLoaded());
    EXPECT_EQ(ModelBody_Faction::Head(), game.CurrentFaction()) << frames;
  }
}

TEST_F(MenuScenes, PlayNeverStartsAFactionThatIsNoLongerCentred) {
  // The point is taken while the button can still be tapped. Down and up are sent apart with the
  // faction changed between them, so the press begins on one faction and ends on another.
  const Vec2 play = ui::Root::ToWorld(ui::FindTapPoint("buttonPlay").pixel.value());
  Pointer(Phase::Down, play);
  game.currentFactionName.SetValue("Druids");
  Pointer(Phase::Up, play);
  RunSeconds(1);
  EXPECT_EQ(Scenes::ActiveName(), kSceneGame);
}

TEST_F(MenuScenes, ASavedFactionThatTheDataLacksLeavesTheDefaultOneCentredAndPlayable) {
  game.currentFactionName.SetValue("Ghost");
  // Opening the scene again makes it start from the saved name, which no faction in the data has.
  Scenes::Open(kSceneGame);
  RunSeconds(4);
  ASSERT_EQ(Layout(), Singleplayer_Game_Factions);
  EXPECT_EQ(ModelBody_Faction::Body().HostName(), "Barbarians");
  EXPECT_THAT(ui::VisibleTexts(), Not(Contains("Assassins"))) << "the carousel stands on the Barbarians alone";
  Press("buttonPlay");
  RunSeconds(2);
  EXPECT_EQ(Scenes::ActiveName(), kSceneCampaign);
}

TEST_F(MenuScenes, TheCarouselMovesItsLayersAndShowsWhoIsStarted) {
  Drag({300, 50}, {-400, 50});
  RunSeconds(2);
  auto& carousel = *World::FindActive<PanelController_Factions>();
  // The layers rest at 500, 375 and 250, a ratio of 1 to 3/4 to 1/2. The comparison is exact, so
  // the carousel has to end on its position and not merely near it.
  EXPECT_EQ(carousel.scrollViewLayers[0]->LocalPosition().x, 500);
  EXPECT_EQ(carousel.scrollViewLayers[1]->LocalPosition().x, 375);
  EXPECT_EQ(carousel.scrollViewLayers[2]->LocalPosition().x, 250);

  const Material& warlord = carousel.renderers["Assassins"].warlord->material;
  EXPECT_EQ(warlord.GetColor("_Color"), (Color{0, 0, 0, 0.7f}));
  // The drag has made the Assassins the current faction, whose warlord is read here. Level 0
  // counts as started and takes the dark tint off; the colour's name sets the hue.
  game.CurrentFaction()->level.SetValue(0);
  game.CurrentFaction()->colorName.SetValue("Blue");
  RunFrames();
  EXPECT_EQ(warlord.GetColor("_Color"), Color{});
  EXPECT_EQ(warlord.GetColor("_HueColor"), game.GetColorByName("Blue")->Color);
}

TEST_F(MenuScenes, TheMapShowsOpenedLevelsAndCentresTheSelectedOne) {
  Press("buttonPlay");
  EXPECT_TRUE(ui::FindTapPoint("buttonNext").pixel);
  const auto second = ModelBody_Campaign::Body().Levels().at(1);
  EXPECT_FALSE(ui::FindTapPoint(second->Name()).pixel);
  // A toast on show, or one behind it in the queue, could lie over the map and take the taps meant
  // for a level.
  ModelBody_Messages::Instance().Queue.clear();
  Press("buttonBigNext");

  second->state.SetValue(Progress::kOpened);
  RunFrames();
  Press(second->Name());
  EXPECT_EQ(ModelBody_Campaign::Body().currentLevelName.Value(), second->Name());
  const float middle = World::FindActive<ui::ScrollView>()->Owner().Get<ui::Widget>()->WorldRect().Center().y;
  EXPECT_NEAR(ui::Root::ToWorld(ui::FindTapPoint(second->Name()).pixel.value()).y, middle, 1)
      << "across, the small map has no room to move";
  EXPECT_TRUE(ui::FindTapPoint(second->Name() + "/buttonPlay").pixel);
  // The play button goes with the selected level, so 001_0 must not offer one now.
  EXPECT_FALSE(ui::FindTapPoint("001_0/buttonPlay").pixel);

  Press("buttonNext");
  EXPECT_EQ(ModelBody_Campaign::Head()->Name(), "1xx");
  EXPECT_FALSE(ui::FindTapPoint("buttonNext").pixel) << "the first campaign leads nowhere";
}

}  // namespace
}  // namespace Kelvane::Fenwar2
