#include <gmock/gmock.h>

#include "app/Game.h"
#include "app/views/SlotsView.h"
#include "model/ModelBody_Game.h"
#include "model/ModelHead_Level.h"
#include "screens/PanelController_Slots.h"
#include "tests/support/Support.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Testing;

TEST(SlotRules, PaysAndSpellsOutEachReel) {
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
  const auto& machine = Object::Create("Bare", false).Add<PanelController_Slots>();
  Random::Seed(1);
  RandomSource random("Test");
  const SlotRules::Symbols symbols = SlotRules::MakeSymbols({});
  std::array<double, 6> triples{};
  double pairs = 0;
  for (int spin = 0; spin < kSpins; ++spin) {
    const auto [first, second, third] =
        SlotRules::PrepareResult(symbols, machine.tripleRollChance, machine.doubleRollChance, random);
    if (first == third || second == third) {
      ASSERT_TRUE(first == second && second == third);
      triples[first] += 1.0 / kSpins;
    } else if (first == second) {
      pairs += 1.0 / kSpins;
    }
  }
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

  Random::Seed(7);
  RandomSource random("Test");
  const SlotRules::Symbols symbols = SlotRules::MakeSymbols({});
  double paid = 0;
  double free = 0;
  for (int spin = 0; spin < kSpins; ++spin) {
    const SlotRules::Result result =
        SlotRules::PrepareResult(symbols, machine.tripleRollChance, machine.doubleRollChance, random);
    const SlotRules::Payout payout = SlotRules::PayoutOf(symbols, result, Model_Slots::slotsX - 1);
    paid += SlotRules::ForStake(payout, machine.costToPlay, machine.costToPlay).coins;
    free += SlotRules::ForStake(payout, machine.freeSpinStake, machine.costToPlay).coins;
  }
  paid /= kSpins;
  free /= kSpins;
  EXPECT_LT(paid, machine.costToPlay);
  EXPECT_LE(free, leastVictoryCoins);
  GTEST_LOG_(INFO) << "paid " << paid << " of " << machine.costToPlay << ", free " << free << " of "
                   << leastVictoryCoins;
  World::DestroyAll();
}

TEST(SlotRules, AFreeSpinSaysWhatShareOfThePrizeItWins) {
  const SlotRules::Payout payout = SlotRules::ForStake({575, "Yeah"}, 100, 200);
  EXPECT_EQ(payout.coins, 287);
  EXPECT_EQ(payout.text, "Free spin: [Currency_Coins] 575×50% = 287");
  EXPECT_EQ(SlotRules::ForStake({575, "Yeah"}, 200, 200).text, "Yeah");
}

TEST(Slots, ASpinStopsOnItsResultAndPaysOnceEvenWithoutALabel) {
  Game::Start();
  RunSeconds(5);
  Object& machine = Object::Create("Machine", false);
  auto& slots = machine.Add<PanelController_Slots>();
  slots.itemList = machine.CreateChild("Cells");
  slots.itemTemplate = Template("Cell", [](Object&) {});
  slots.tripleRollChance = 1;
  machine.SetActive(true);
  RunFrames(2);
  const auto game = Vesk::ModelBody_Game::Head();

  slots.Play();
  RunSeconds(7);
  EXPECT_EQ(game->creditCoins.Value(), 0) << "a spin can't be had on credit";

  game->creditCoins.IncValue(400);
  std::vector<int> payouts;
  slots.onRewarded += [&](const std::string&, int amount) { payouts.push_back(amount); };
  slots.Play();
  slots.Play();
  // The stake leaves the wallet at once, and can't be spent again, but reaches the ledger only with the payout.
  RunFrames();
  EXPECT_EQ(game->CashCoins(), 200);
  EXPECT_FALSE(game->CanAfford(201, 0));
  EXPECT_EQ(game->debitCoins.Value(), 0);
  RunSeconds(7);
  EXPECT_EQ(game->debitCoins.Value(), 200);
  EXPECT_EQ(game->CashCoins(), 200 + payouts.at(0));
  ASSERT_TRUE(slots.CheckWon());
  const auto* middle =
      machine.FindInChildren<Item_Slot>([](const Item_Slot& cell) { return cell.Owner().LocalPosition() == Vec3(0); });
  ASSERT_TRUE(middle);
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
    slots.onRewarded += [&seen](const std::string&, int amount) { seen += std::to_string(amount) + ":"; };
    machine.SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(slots.PlayGame());
    RunSeconds(7);
    for (const Item_Slot* cell : machine.GetAllInChildren<Item_Slot>()) seen += " " + cell->Model()->spriteName;
    machine.Destroy();
    RunFrames();
    return seen;
  };
  const auto run = [&visit] {
    Random::Seed(3);
    return std::vector{visit(), visit(), visit()};
  };
  const std::vector<std::string> first = run();
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  EXPECT_EQ(run(), first);
  World::DestroyAll();
}

}  // namespace
}  // namespace Kelvane::Fenwar2
