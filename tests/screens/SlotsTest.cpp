/*
 * Checks the slot machine at three depths: the rules that draw a result and price it, a machine
 * that spins in a scene, and whole processes that end in the middle of a spin. A draw passes from
 * PrepareResult through PayoutOf to ForStake. The machine tests start a spin, run frames until
 * onRewarded fires, and compare the wallet, the ledger and the layouts. Game and layouts are
 * shared single instances, so the tests that build objects in this process destroy the world at
 * their end.
 */
#include <gmock/gmock.h>

#include "app/Game.h"
#include "app/views/SlotsView.h"
#include "handlers/FreeSpin.h"
#include "handlers/Manager_Prefs.h"
#include "model/Commands.h"
#include "model/ModelBody_Game.h"
#include "model/ModelHead_Level.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "screens/PanelController_DialogBox.h"
#include "screens/PanelController_Slots.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Testing;

// A machine with cells but no look.
PanelController_Slots& BareMachine() {
  // Created inactive, so that itemList and itemTemplate are in place before the component wakes.
  Object& machine = Object::Create("Machine", false);
  auto& slots = machine.Add<PanelController_Slots>();
  slots.itemList = machine.CreateChild("Cells");
  slots.itemTemplate = Template("Cell", [](Object&) {});
  machine.SetActive(true);
  RunFrames(2);
  return slots;
}

// The machine as the map shows it, with its animations.
PanelController_Slots& ViewedMachine() {
  Object& interface = Object::Create("Interface", false);
  AddSlots(interface);
  interface.SetActive(true);
  RunFrames(2);
  return *interface.GetInChildren<PanelController_Slots>();
}

void ShowMachine() {
  Manager_Layouts::Instance().Show(Layout_Name::Common_Slots);
  RunSeconds(1);
}

// NextLayout names the map while the switch is under way and CurrLayout once it has arrived, so
// both are asked.
bool IsMapOnItsWay() {
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  return layouts.CurrLayout() == Layout_Name::Singleplayer_Campaign_Levels ||
         layouts.NextLayout() == Layout_Name::Singleplayer_Campaign_Levels;
}

/// Runs frames until the switch to the map begins, for a minute at most; with the seconds in which `counts` held.
float SecondsUntilTheMap(const std::function<bool()>& counts = [] { return false; }) {
  float seconds = 0;
  // 60 * 30 frames are a minute at thirty frames a second. The condition is read after each frame,
  // so the sum can be off by about a frame at either end.
  for (int frame = 0; frame < 60 * 30 && !IsMapOnItsWay(); ++frame) {
    RunFrames();
    if (counts()) seconds += kFrame;
  }
  EXPECT_TRUE(IsMapOnItsWay());
  return seconds;
}

TEST(SlotRules, PaysAndSpellsOutEachReel) {
  // A payout is the total up to and including the given reel. Two equal symbols multiply the
  // reward by 10 and three by 100. So {0, 0, 5} pays 5 x 10 for the pair and adds 100 for the last
  // reel, 150 in all, while unequal symbols just add up, as in 10 + 75 + 50 = 135.
  const struct {
    SlotRules::Result result;
    int reel;
    int coins;
    const char* text;
  } cases[] = {
      {{2, 2, 2}, 0, 25, "Well [Currency_Coins] 25 = 25"},
      {{2, 2, 2}, 1, 250, "Yeah [Currency_Coins] 25x10 = 250"},
      {{2, 2, 2}, 2, 2500, "Woow [Currency_Coins] 25x100 = 2500"},
      {{0, 0, 5}, 2, 150, "Yeah [Currency_Coins] 5x10+100 = 150"},
      {{1, 4, 3}, 1, 85, "Well [Currency_Coins] 10+75 = 85"},
      {{1, 4, 3}, 2, 135, "Well [Currency_Coins] 10+75+50 = 135"},
  };
  for (const auto& [result, reel, coins, text] : cases) {
    const SlotRules::Payout payout = SlotRules::PayoutOf(SlotRules::MakeSymbols({}), result, reel);
    EXPECT_EQ(payout.coins, coins);
    EXPECT_EQ(payout.text, text);
  }
}

// A machine that no screen's data has tuned.
TEST(SlotRules, TheOddsOfAMachineAsBuiltAreThoseOfTheTable) {
  constexpr int kSpins = 40'000;
  // Never activated, so the chances read below are the values that the class starts with.
  const auto& machine = Object::Create("Bare", false).Add<PanelController_Slots>();
  Random::Seed(1);
  RandomSource random("Test");
  const SlotRules::Symbols symbols = SlotRules::MakeSymbols({});
  std::array<double, 6> triples{};
  double pairs = 0;
  for (int spin = 0; spin < kSpins; ++spin) {
    const auto [first, second, third] =
        SlotRules::PrepareResult(symbols, machine.tripleRollChance, machine.doubleRollChance, random);
    // The third reel may match another only when all three are equal, so a pair is always made by
    // the first two. A match of any other kind fails here instead of passing as a miss.
    if (first == third || second == third) {
      ASSERT_TRUE(first == second && second == third);
      triples[first] += 1.0 / kSpins;
    } else if (first == second) {
      pairs += 1.0 / kSpins;
    }
  }
  // A quarter of the spins are triples. The first symbol takes 32 parts in 63 of them, about 0.127
  // of all spins, and the last symbol one part, about 0.004. With 40,000 spins the standard
  // deviations are near 0.0017 and 0.0003, so each tolerance is about three of them, and fewer
  // spins would need wider ones.
  EXPECT_NEAR(triples[0], 0.25 * 32 / 63, 0.005);
  EXPECT_NEAR(triples[5], 0.25 * 1 / 63, 0.001);
  EXPECT_NEAR(pairs, 0.75 * 0.33, 0.007);
  EXPECT_EQ(SlotRules::ForStake({575, "Yeah"}, machine.freeSpinStake, machine.costToPlay).coins, 575)
      << "a free spin wins what the reels show";
  World::DestroyAll();
}

TEST(SlotRules, APaidSpinReturnsLessThanItCostsAndAFreeOneLessThanAnyVictoryPays) {
  constexpr int kSpins = 200'000;
  Game::Start();
  Object& interface = Object::Create("Interface", false);
  AddSlots(interface);
  const PanelController_Slots& machine = *interface.GetInChildren<PanelController_Slots>();
  // A victory pays 8 coins for each point of the enemy's skill, the weakest enemy has none, and bonuses only add.
  const int leastVictoryCoins = Vesk::ModelHead_Level{}.GetVictoryRewardCoins();

  // The fixed seed gives each run the same draws, so an average close to its limit can't pass one
  // time and fail the next.
  Random::Seed(7);
  RandomSource random("Test");
  const SlotRules::Symbols symbols = SlotRules::MakeSymbols({});
  double paid = 0;
  double free = 0;
  for (int spin = 0; spin < kSpins; ++spin) {
    const SlotRules::Result result =
        SlotRules::PrepareResult(symbols, machine.tripleRollChance, machine.doubleRollChance, random);
    // slotsX - 1 is the last reel, so this prices the complete result. Both stakes are then
    // applied to the same payout, which makes the two averages comparable.
    const SlotRules::Payout payout = SlotRules::PayoutOf(symbols, result, Model_Slots::slotsX - 1);
    paid += SlotRules::ForStake(payout, machine.costToPlay, machine.costToPlay).coins;
    free += SlotRules::ForStake(payout, machine.freeSpinStake, machine.costToPlay).coins;
  }
  paid /= kSpins;
  free /= kSpins;
  // The paid average has to stay strictly below the cost, while the free one may equal the
  // smallest victory.
  EXPECT_LT(paid, machine.costToPlay);
  EXPECT_LE(free, leastVictoryCoins);
  GTEST_LOG_(INFO) << "paid " << paid << " of " << machine.costToPlay << ", free " << free << " of "
                   << leastVictoryCoins;
  World::DestroyAll();
}

TEST(SlotRules, AFreeSpinSaysWhatShareOfThePrizeItWins) {
  // 575 * 100 / 200 is 287.5, and the fraction is dropped. With the full stake, as in the last
  // check, the text stays as it was.
  const SlotRules::Payout payout = SlotRules::ForStake({575, "Yeah"}, 100, 200);
  EXPECT_EQ(payout.coins, 287);
  EXPECT_EQ(payout.text, "Free spin: [Currency_Coins] 575×50% = 287");
  EXPECT_EQ(SlotRules::ForStake({575, "Yeah"}, 200, 200).text, "Yeah");
}

TEST(Slots, ASpinStopsOnItsResultAndPaysOnceEvenWithoutALabel) {
  Game::Start();
  RunSeconds(5);
  auto& slots = BareMachine();
  Object& machine = slots.Owner();
  // Each spin now ends in a triple, so the payout can be worked out from the middle cell alone.
  slots.tripleRollChance = 1;
  ShowMachine();
  const auto game = Vesk::ModelBody_Game::Head();

  slots.Play();
  RunSeconds(7);
  EXPECT_EQ(game->creditCoins.Value(), 0) << "a spin can't be had on credit";

  game->creditCoins.IncValue(400);
  std::vector<int> payouts;
  slots.onRewarded += [&](const std::string&, int amount) { payouts.push_back(amount); };
  slots.Play();
  // This call meets a running spin and must take no stake: of 400 coins 200 stay, not 0.
  slots.Play();
  // The stake leaves the wallet at once, and can't be spent again, but reaches the ledger only with the payout.
  RunFrames();
  EXPECT_EQ(game->CashCoins(), 200);
  EXPECT_FALSE(game->CanAfford(201, 0));
  EXPECT_EQ(game->debitCoins.Value(), 0);
  RunSeconds(7);
  EXPECT_EQ(game->debitCoins.Value(), 200);
  // If nothing was paid, at(0) throws, where [] would read past the end of the vector.
  EXPECT_EQ(game->CashCoins(), 200 + payouts.at(0));
  ASSERT_TRUE(slots.CheckWon());
  const auto* middle =
      machine.FindInChildren<Item_Slot>([](const Item_Slot& cell) { return cell.Owner().LocalPosition() == Vec3(0); });
  ASSERT_TRUE(middle);
  // Three of a kind pay a hundred times the symbol's reward, so a reward of 25 means 2500. The
  // match also fails on a second entry, which would mean that the spin paid twice.
  EXPECT_THAT(payouts, testing::ElementsAre(100 * middle->Model()->reward));
  EXPECT_GE(game->creditCoins.Value(), 400 + payouts.at(0));
  World::DestroyAll();
}

TEST(Slots, EveryVisitDealsOtherReelsWhileASeedRepeatsTheWholeRun) {
  Game::Start();
  RunSeconds(5);
  // A visit to the map makes the machine anew, and it spins once.
  const auto visit = [] {
    Object& machine = Object::Create("Machine", false);
    auto& slots = machine.Add<PanelController_Slots>();
    slots.itemList = machine.CreateChild("Cells");
    slots.itemTemplate = Template("Cell", [](Object&) {});
    std::string seen;
    // The handler refers to the local string, so the machine has to be destroyed before the lambda
    // returns.
    slots.onRewarded += [&seen](const std::string&, int amount) { seen += std::to_string(amount) + ":"; };
    machine.SetActive(true);
    RunFrames(2);
    // Unlike Play, PlayGame starts a spin with no coins in the wallet and no layout shown, so the
    // visit prepares neither.
    EXPECT_TRUE(slots.PlayGame());
    RunSeconds(7);
    // Two visits may well pay the same amount, so the sprites of the cells go into the record too.
    for (const Item_Slot* cell : machine.GetAllInChildren<Item_Slot>()) seen += " " + cell->Model()->spriteName;
    machine.Destroy();
    RunFrames();
    return seen;
  };
  const auto run = [&visit] {
    Random::Seed(3);
    // A braced list evaluates its elements from left to right, so the three visits draw in a fixed
    // order.
    return std::vector{visit(), visit(), visit()};
  };
  const std::vector<std::string> first = run();
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  EXPECT_EQ(run(), first);
  World::DestroyAll();
}

// A tap that lands in the frame in which the machine begins to leave still finds the button lit from the frame before.
TEST(Slots, APaidSpinStartsOnlyWhereItIsSeenToItsEnd) {
  Game::Start();
  RunSeconds(5);
  auto& slots = ViewedMachine();
  const auto game = Vesk::ModelBody_Game::Head();
  Command_AddCash::Instance().Execute(Command_AddCash::kCoins, 1000);
  int payouts = 0;
  slots.onRewarded += [&](const std::string&, int) { ++payouts; };

  slots.Play();
  RunFrames();
  EXPECT_EQ(game->CashCoins(), 1000) << "nothing is paid for a spin that the machine, not on screen, can't show";
  ShowMachine();
  EXPECT_TRUE(slots.PlayGame());
  // Waits ten seconds at most. A fatal assertion in a lambda leaves only the lambda, so the test
  // goes on after a failure here.
  const auto untilPaid = [&](int count) {
    for (int frame = 0; frame < 10 * 30 && payouts < count; ++frame) RunFrames();
    ASSERT_EQ(payouts, count);
  };
  untilPaid(1);
  const int balance = game->CashCoins();
  // One second lies within the two for which a result stands, so the machine is still shown and
  // another spin can be paid for.
  RunSeconds(1);
  slots.Play();
  RunFrames();
  EXPECT_EQ(game->CashCoins(), balance - 200) << "the stake of another spin leaves the wallet at once";
  untilPaid(2);

  const int paid = game->CashCoins();
  SecondsUntilTheMap();
  // The click is called directly, so it reaches the button although the machine is already
  // leaving. The seven seconds after it are enough for a whole spin, so one that did start would
  // be seen in the payouts.
  slots.buttonSpin->Button()->onClick();
  RunSeconds(7);
  EXPECT_EQ(game->CashCoins(), paid) << "no stake is taken as the machine leaves";
  EXPECT_EQ(payouts, 2);
  EXPECT_EQ(Manager_Layouts::Instance().CurrLayout(), Layout_Name::Singleplayer_Campaign_Levels);
  World::DestroyAll();
}

// How long the machine stands fully shown, with its result, before it begins to leave for the map.
float SecondsOfResult(PanelController_Slots& slots, const std::function<void()>& duringTheSpin) {
  const auto* panel =
      slots.Owner().FindInChildren<ui::Panel>([](const ui::Panel& each) { return each.Owner().name == "Panel_Main"; });
  int payouts = 0;
  // The delegate is kept in a variable because the same one is needed to remove it. It has to be
  // removed before the function returns, since it refers to the local count of payouts.
  const Delegate<const std::string&, int> count = {&slots, [&payouts](const std::string&, int) { ++payouts; }};
  slots.onRewarded += count;
  EXPECT_TRUE(slots.PlayGame());
  duringTheSpin();
  // Frames count from the payout on, and only with the panel active, fully opaque and its layout
  // current. This leaves out the fades and the time under a dialog box.
  const float shown = SecondsUntilTheMap([&] {
    return payouts > 0 && panel->Owner().IsActiveInTree() && panel->color.a >= 1 &&
           Manager_Layouts::Instance().CurrLayout() == Layout_Name::Common_Slots;
  });
  slots.onRewarded -= count;
  EXPECT_EQ(payouts, 1);
  return shown;
}

TEST(Slots, AResultIsShownForTwoSecondsOnScreenWhateverCoveredIt) {
  Game::Start();
  RunSeconds(5);
  auto& slots = ViewedMachine();
  ShowMachine();
  // Two frames, about 0.07 seconds, allow for counting in whole frames at both ends.
  EXPECT_NEAR(SecondsOfResult(slots, [] {}), 2, 2 * kFrame);

  // Escape asks whether to leave the game; the reels turn on unseen and pay, and the answer No shows them again.
  ShowMachine();
  const float afterTheAnswer = SecondsOfResult(slots, [] {
    RunSeconds(1);
    Input::Feed(Key::Escape, true);
    RunFrames();
    Input::Feed(Key::Escape, false);
    // Eight seconds let the spin end and pay behind the dialog box, so the full two seconds have
    // to come after the answer.
    RunSeconds(8);
    ASSERT_EQ(Manager_Layouts::Instance().CurrLayout(), Layout_Name::Common_DialogBox);
    World::FindActive<PanelController_DialogBox>()->OnClickButtonReject();
  });
  EXPECT_NEAR(afterTheAnswer, 2, 2 * kFrame);
  World::DestroyAll();
}

// Whatever ends a spin, the save holds the wallet and the free spin from before it or from after its payout.
TEST(Slots, EveryEndOfASpinLeavesTheLedgerBeforeItOrAfterItsPayout) {
  enum class Ends { Payout, ScreenLeft, Escape, Quit, Signal, Kill };
  const struct {
    Ends end;
    const char* name;
  } ends[] = {{Ends::Payout, "payout"}, {Ends::ScreenLeft, "screen left"}, {Ends::Escape, "Escape"},
              {Ends::Quit, "quit"},     {Ends::Signal, "SIGTERM"},         {Ends::Kill, "kill"}};
  constexpr int kCoins = 1000;
  // The dearest symbol is worth 100, and three of a kind pay a hundred times that.
  constexpr int kMostPayout = 10000;

  const std::filesystem::path folders = CaseFolder();
  std::vector<std::pair<std::string, pid_t>> rows;
  // Each row runs in processes of its own, since a test can't go on after a kill in its own
  // process. The outer child starts an inner one that spins and ends as the row says, waits for
  // it, and then starts the game again from what was saved. Six ends, each with a paid and a free
  // spin, make 12 rows.
  for (const auto& [end, name] : ends) {
    for (const bool isFree : {false, true}) {
      const std::string row = std::string(name) + (isFree ? ", free spin" : ", paid spin");
      const std::filesystem::path folder = folders / std::to_string(rows.size());
      // The save folder is set inside the child, so other rows don't see it, while the inner child
      // inherits it.
      rows.emplace_back(row, StartEarlierRun([&, end = end] {
                          ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
                          const pid_t spin = StartEarlierRun([&] {
                            Game::Start();
                            RunSeconds(5);
                            Command_AddCash::Instance().Execute(Command_AddCash::kCoins, kCoins);
                            // Earned for the paid rows too, to show that a paid spin leaves it
                            // unspent. The save that follows is the state to which a killed run
                            // has to return.
                            FreeSpin::Earn();
                            Manager_Prefs::Instance().Save();
                            auto& slots = BareMachine();
                            ShowMachine();
                            isFree ? slots.OpenWithFreeSpin() : slots.Play();
                            RunSeconds(1);
                            const auto game = Vesk::ModelBody_Game::Head();
                            ASSERT_EQ(game->CashCoins(), isFree ? kCoins : kCoins - 200) << "the spin runs";
                            switch (end) {
                              case Ends::Payout:
                                RunSeconds(7);
                                break;
                              case Ends::ScreenLeft:
                                slots.Owner().Destroy();
                                RunFrames();
                                break;
                              case Ends::Escape:
                                Input::Feed(Key::Escape, true);
                                RunFrames();
                                Vesk::ModelBody_Dialogs::Instance().onButton(DialogButton::Accept);
                                ASSERT_TRUE(Application::IsQuitRequested());
                                // The cases that shut down return here and skip the checks and the
                                // save below. The shutdown alone has to settle and save the spin,
                                // and the next start of the game shows whether it did.
                                return Application::Shutdown();
                              case Ends::Quit:
                                return Application::Shutdown();
                              case Ends::Signal:
                                // The handler has to be in place before the signal is raised,
                                // because SIGTERM ends a process by default.
                                Application::QuitOnSignals();
                                std::raise(SIGTERM);
                                ASSERT_TRUE(Application::IsQuitRequested());
                                return Application::Shutdown();
                              // SIGKILL can't be caught, so nothing runs after it and only the
                              // save from before the spin remains.
                              case Ends::Kill:
                                ::kill(::getpid(), SIGKILL);
                            }
                            // The ledger is settled in this frame, before any save could settle it.
                            EXPECT_EQ(game->debitCoins.Value(), isFree ? 0 : 200);
                            EXPECT_GT(game->creditCoins.Value(), kCoins);
                            EXPECT_EQ(FreeSpin::IsHeld(), !isFree);
                            Manager_Prefs::Instance().Save();
                          });
                          // Starts at -1, so that a failed waitpid isn't read as a successful
                          // exit.
                          int status = -1;
                          ::waitpid(spin, &status, 0);
                          // An end by exactly this signal shows that the run came through its
                          // assertions as far as the kill.
                          if (end == Ends::Kill) {
                            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
                          } else {
                            ASSERT_EQ(status, 0) << "the spin's run failed";
                          }

                          Game::Start();
                          RunSeconds(5);
                          const auto game = Vesk::ModelBody_Game::Head();
                          if (end == Ends::Kill) {
                            EXPECT_EQ(game->creditCoins.Value(), kCoins);
                            EXPECT_EQ(game->debitCoins.Value(), 0);
                            EXPECT_TRUE(FreeSpin::IsHeld());
                            return;
                          }
                          EXPECT_EQ(game->debitCoins.Value(), isFree ? 0 : 200);
                          EXPECT_GT(game->creditCoins.Value(), kCoins) << "the payout";
                          EXPECT_LE(game->creditCoins.Value(), kCoins + kMostPayout);
                          EXPECT_EQ(FreeSpin::IsHeld(), !isFree);
                        }));
    }
  }
  // The rows run side by side, and the waiting begins once the last has started. A failure inside
  // a child reaches this test only as an exit status, so the name of the row is printed with it.
  for (const auto& [row, child] : rows) {
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0) << row;
  }
}

}  // namespace
}  // namespace Kelvane::Fenwar2
