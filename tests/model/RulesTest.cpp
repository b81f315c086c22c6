/*
 * Checks the arithmetic of the game's records: balances and prices, achievements, experience,
 * skills, the rewards of levels and the progress of a campaign. Most tests start the small game,
 * bring a record to an edge through its own methods or by writing to the store under a field's
 * key, and compare the result with a table of cases. After a direct write to the store comes a
 * Settle, before the fields are read. Several results are checked twice, at once and after another
 * Settle, so that the value in memory and the stored one must agree. The store holds 64 bits while
 * most readers get an int, which is why many cases lie around the limits of both.
 */
#include <climits>

#include <fmt/format.h>

#include "tests/model/SmallGame.h"

namespace Kelvane::Vesk {
namespace {

using Rules = SmallGame;
constexpr int kCoins = Fenwar2::Command_AddCash::kCoins;
constexpr int kStars = Fenwar2::Command_AddCash::kStars;

TEST_F(Rules, APriceIsPaidOnlyWhenBothBalancesCoverIt) {
  // The 9000 coins in the data must not reach the balance, which comes from the counters in the
  // store: 500 credited less 200 paid leaves the 300 below.
  Testing::WriteResource("Hosts/Player.json", R"({"ModelHead_Game": {"Name": "Default", "CreditCoins": 9000}})");
  Start();
  ModelHead_Game& ledger = *game.Head();
  addCash.Execute(kCoins, 500);
  addCash.Execute(kStars, 2);
  // 3 is neither of the two currencies, so these 100 must appear in no balance and not in the
  // earnings either.
  addCash.Execute(3, 100);
  EXPECT_FALSE(ledger.TrySpend(501, 0));
  // The coins would suffice but the stars don't, so nothing may be taken. Had this call kept its
  // 200 coins, the next one would leave 100 instead of 300.
  EXPECT_FALSE(ledger.TrySpend(200, 3));
  EXPECT_TRUE(ledger.TrySpend(200, 2));
  EXPECT_EQ(ledger.CashCoins(), 300);
  EXPECT_EQ(ledger.CashStars(), 0);
  // Earnings count what was credited, so paying 200 doesn't lower them.
  EXPECT_EQ(game.GetAchievementByName("EarnCoins")->counter.Value(), 500);
}

TEST_F(Rules, TheLedgerStopsAtItsLimitsInsteadOfTurningNegative) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr int kMostCash = std::numeric_limits<int>::max();
  // A save or the cloud may bring a counter beyond what the game itself could have counted.
  const struct {
    std::int64_t before;
    // What the store must hold after 100 more. The first case would pass the 64-bit limit and
    // stops there. The second passes only the limit of an int, so the store counts on to 90 above
    // it while the field shows the highest int.
    std::int64_t after;
  } cases[] = {{kMost - 10, kMost}, {kMostCash - 10, std::int64_t{kMostCash} + 90}};
  Start();
  ModelHead_Game& ledger = *game.Head();
  for (const auto& [before, after] : cases) {
    for (const auto& [currency, credit] : {std::pair{kCoins, &ledger.creditCoins}, {kStars, &ledger.creditStars}}) {
      VeskPrefs::SetValue(credit->Key(), before);
      Settle();
      addCash.Execute(currency, 100);
      EXPECT_EQ(credit->Value(), kMostCash) << "at once, from " << before;
      Settle();
      std::int64_t stored = 0;
      EXPECT_TRUE(VeskPrefs::GetLong(credit->Key(), stored));
      EXPECT_EQ(stored, after);
      EXPECT_EQ(credit->Value(), kMostCash) << before;
    }
    EXPECT_TRUE(ledger.TrySpend(500, 0));
    Settle();
    // The price is taken from the wide counter before the result is narrowed. In the second case
    // 90 above the limit less 500 is 410 below it, and in the first the rest is still far too
    // large for an int, so the balance stays at the limit.
    EXPECT_EQ(ledger.CashCoins(), ToInt(after - 500)) << before;
    EXPECT_EQ(ledger.CashStars(), kMostCash) << before;
    // Takes back the 500 spent, which would otherwise lower the balance in the next case.
    VeskPrefs::SetValue(ledger.debitCoins.Key(), std::int64_t{0});
  }
}

TEST_F(Rules, TheBalanceIsTheDifferenceOfTheStoredCountersHeldToItsLimits) {
  constexpr std::int64_t kMost64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t k2To31 = std::int64_t{1} << 31;
  constexpr int kMost = std::numeric_limits<int>::max();
  // A counter below zero, which only a save or the cloud could hold, counts as zero, and the balance shows no less.
  const struct {
    // Both counters can exceed an int while their difference is small, so they are subtracted
    // before narrowing. In the second case 2147484148 less 2147483148 is 1000. Held to the int
    // limit first, the credit would be 2147483647 and the balance 499, too little for the price of
    // 1000.
    std::int64_t credit, debit;
    int balance;
    bool isPaid;
    int balanceAfter;
  } cases[] = {{3'000'000'000, 2'500'000'000, 500'000'000, true, 499'999'000},
               {k2To31 + 500, k2To31 - 500, 1000, true, 0},
               {k2To31 + 500, k2To31 + 1, 499, false, 499},
               {3 * k2To31, 0, kMost, true, kMost},
               {kMost64, kMost64 - 1000, 1000, true, 0},
               {kMost64, kLeast64, kMost, true, kMost},
               {5000, kLeast64, 5000, true, 4000},
               {5000, -1, 5000, true, 4000},
               {kLeast64, kMost64, 0, false, 0},
               {-5, 0, 0, false, 0},
               {0, 3'000'000'000, 0, false, 0}};
  Start();
  ModelHead_Game& ledger = *game.Head();
  const struct {
    VeskFieldInt& credit;
    VeskFieldInt& debit;
    // A pointer to the getter lets the same checks run for coins and for stars.
    int (ModelHead_Game::*balance)() const;
    bool isCoins;
  } currencies[] = {{ledger.creditCoins, ledger.debitCoins, &ModelHead_Game::CashCoins, true},
                    {ledger.creditStars, ledger.debitStars, &ModelHead_Game::CashStars, false}};
  for (const auto& [credit, debit, balance, isPaid, balanceAfter] : cases) {
    for (const auto& currency : currencies) {
      VeskPrefs::SetValue(currency.credit.Key(), credit);
      VeskPrefs::SetValue(currency.debit.Key(), debit);
      Settle();
      const std::string where = fmt::format("{} - {} {}", credit, debit, currency.isCoins ? "coins" : "stars");
      EXPECT_EQ((ledger.*currency.balance)(), balance) << where;
      // The price is 1000 in the currency under test and 0 in the other, so the other balance
      // can't decide the outcome. With a stored debit of -1 the payment starts from zero: 5000
      // less 1000 is 4000, not 4001.
      EXPECT_EQ(ledger.TrySpend(currency.isCoins ? 1000 : 0, currency.isCoins ? 0 : 1000), isPaid) << where;
      EXPECT_EQ((ledger.*currency.balance)(), balanceAfter) << "at once, " << where;
      Settle();
      EXPECT_EQ((ledger.*currency.balance)(), balanceAfter) << where;
    }
  }
  // The free spins are counted as earned and spent in the same way: none spent below zero holds out no spin unearned.
  for (VeskFieldInt* counter : {&ledger.freeSpinsEarned, &ledger.freeSpinsSpent}) {
    VeskPrefs::SetValue(counter->Key(), kLeast64);
    Settle();
    // The narrow and the wide reading must both be held at zero. Otherwise a calculation on the
    // wide one would still see the negative count.
    EXPECT_EQ(std::pair(counter->Value(), counter->WideValue()), std::pair(0, std::int64_t{0})) << counter->Key();
  }
}

TEST_F(Rules, AnAchievementPaysEveryLevelItReachesOnceAndWithoutAnyScreen) {
  Start();
  const ModelFoot_Achievement& deeds = *game.GetAchievementByName("Deeds");
  game.ReportProgress("Deeds", 120, true, true);
  // A negative report adds nothing. 120 and 130 make 250, which is the 25 percent of the final
  // target of 1000 checked below; with the 50 taken off it would be 20.
  game.ReportProgress("Deeds", -50, true, true);
  game.ReportProgress("Deeds", 130, true, true);
  // A name without a record is passed over and pays nothing.
  game.ReportProgress("No such deeds", 1, true, true);
  Settle();
  EXPECT_EQ(game.Head()->CashCoins(), 321);
  EXPECT_EQ(game.Head()->CashStars(), 3);
  EXPECT_EQ(deeds.LevelProgressCompleted(), 50);
  EXPECT_EQ(deeds.FullyProgressCompleted(), 25);
  // The text tells the reward of the level that comes next, not of one already paid.
  EXPECT_EQ(deeds.RewardText(), " [Currency_Stars][00ff00]+4[-]");
  EXPECT_EQ(deeds.DifficultySpriteName(), "Icon_Common_Difficulty1_4");

  // Added to the 250 already counted, this would overflow an int. It must complete the achievement
  // instead, and the coins are checked without a Settle, so the rewards are paid within the call.
  game.ReportProgress("Deeds", std::numeric_limits<int>::max(), true, true);
  EXPECT_EQ(game.Head()->CashCoins(), 330);
  EXPECT_EQ(deeds.Target(), 1000);
  EXPECT_EQ(deeds.RewardText(), "");
  EXPECT_TRUE(deeds.Completed);
}

TEST_F(Rules, ARewardMayItselfReachTheNextLevelOfEarnings) {
  Start();
  addCash.Execute(kCoins, 5000);
  Settle();
  // The 1007 coins above the 5000 credited are rewards. Coins paid as a reward count as earnings
  // too, so one reward can reach the level that pays the next.
  EXPECT_EQ(game.Head()->CashCoins(), 6007);
}

TEST_F(Rules, BrokenRecordsKeepWhatIsSound) {
  ModelFoot_Achievement achievement;
  // The first number is the level, the second its target. Dropped are the target of 0, the entry
  // with two numbers, and the second entry for level 1, so the first sound one stays with its
  // target of 20.
  achievement.FromJSON(R"({"Name": "A", "Level": [1, 0, 5, 5], "Level": [1, 7], "Level": [1, 20, 1, 1],
                           "Level": [1, 30, 2, 2], "Level": [5, 60000000, 1, 1]})");
  EXPECT_EQ(log.Count("a level is dropped"), 3);
  EXPECT_EQ(achievement.Target(), 20);
  achievement.ReportProgress(30'000'000, false, false);
  // 30 of 60 million is 50 percent. Multiplied by 100 before the division, the progress would be 3
  // billion, more than an int holds.
  EXPECT_EQ(achievement.FullyProgressCompleted(), 50);
  EXPECT_EQ(achievement.CurrLevelNum(), 1) << "a gap ends the levels reached";

  ModelFoot_Color color;
  color.FromJSON(R"({"Color": [255, 255, 255]})");
  // With three of the four channels given, the colour stays as it was, rather than being filled in
  // part.
  EXPECT_EQ(color.Color, (Color{0, 0, 0, 0}));
}

TEST_F(Rules, ALeaderboardKeepsTheBetterScore) {
  Start();
  for (const int score : {5, 9, 7}) game.ReportScore("Best", score, false, false);
  EXPECT_EQ(game.GetLeaderboardByName("Best")->counter.Value(), 9);

  // With Lowest the comparison turns round: -5 replaces -2, and the 3 that follows changes
  // nothing.
  ModelFoot_Leaderboard golf;
  golf.FromJSON(R"({"Name": "Golf", "Sort": "Lowest"})");
  for (const int score : {-2, -5, 3}) golf.ReportScore(score, false, false);
  EXPECT_EQ(golf.counter.Value(), -5);
}

TEST_F(Rules, ExperienceClimbsTheCurve) {
  // Experience is the total needed from the start, not the step from the level before. Levels
  // outside 0 to 50 have the target 0.
  const std::pair<int, int> targets[] = {{-1, 0},     {0, 0},       {1, 1000},    {2, 3500},     {3, 7200},
                                         {10, 59800}, {25, 297300}, {49, 965200}, {50, 1000000}, {51, 0}};
  for (const auto& [level, exp] : targets) EXPECT_EQ(ModelHead_Faction::GetTargetExp(level), exp) << level;

  Start();
  ModelHead_Faction& elves = *faction.Head();
  const struct {
    int gain;
    int level;
    float progress;
  } steps[] = {{1000, 1, 0.0f}, {-500, 1, 0.0f},   {1250, 1, 0.5f},       {1249, 1, 0.9996f},
               {1, 2, 0.0f},    {56300, 10, 0.0f}, {5'000'000, 50, 1.0f}, {1, 50, 1.0f}};
  // The gains add up over the rows, so their order matters. 1000 and 1250 make 2250, halfway
  // between the 1000 of level 1 and the 3500 of level 2. 1249 more makes 3499, one short, and the
  // next point brings level 2 with its progress at zero. The loss of 500 is ignored.
  for (const auto& [gain, level, progress] : steps) {
    elves.IncExp(gain);
    EXPECT_EQ(elves.level.Value(), level) << gain;
    EXPECT_FLOAT_EQ(elves.GetProgressLevel(level), progress) << gain;
  }
}

TEST_F(Rules, ExperienceClimbsFromAnyLevelByAnyAmountWithoutOverflow) {
  constexpr std::int64_t kLeast64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost64 = std::numeric_limits<std::int64_t>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kMost = std::numeric_limits<int>::max();
  // What a save or the cloud may hold, beyond anything that the game itself would have counted. Experience below
  // zero counts from zero, and a level above the highest stays in the store but reads as the highest.
  const struct {
    std::int64_t level, exp;
    int gain;
    // Expected in the store. Experience stops at the highest int as it grows, as from 5 below it,
    // but a stored value already beyond, such as 1 << 40, is neither raised nor cut. From -1 a
    // gain of 2500 gives 2500, as the count starts at zero.
    std::int64_t levelAfter, expAfter;
  } cases[] = {{kLeast, 0, 1000, 1, 1000},
               {kLeast64, 0, 59800, 10, 59800},
               {kLeast, 0, kMost, 50, kMost},
               {kLeast, kLeast, kMost, 50, kMost},
               {0, kLeast64, 1000, 1, 1000},
               {1, -1, 2500, 1, 2500},
               {-3, std::int64_t{1} << 40, 1, 50, std::int64_t{1} << 40},
               {49, kMost - 5, kMost, 50, kMost},
               {kMost, 0, kMost, kMost, kMost},
               {kMost64, kMost64, 1, kMost64, kMost64}};
  Start();
  ModelHead_Faction& elves = *faction.Head();
  for (const auto& [level, exp, gain, levelAfter, expAfter] : cases) {
    VeskPrefs::SetValue(elves.level.Key(), level);
    VeskPrefs::SetValue(elves.exp.Key(), exp);
    Settle();
    elves.IncExp(gain);
    // How a stored level reads as an int. The upper bound is the highest level, so the largest
    // 64-bit number reads as that, though the store must keep it unchanged.
    const auto view = [](std::int64_t value) {
      return static_cast<int>(std::clamp<std::int64_t>(value, kLeast, ModelHead_Faction::kMaxLevel));
    };
    EXPECT_EQ(elves.level.Value(), view(levelAfter)) << "at once, from " << level;
    Settle();
    std::int64_t stored = 0;
    EXPECT_TRUE(VeskPrefs::GetLong(elves.level.Key(), stored));
    EXPECT_EQ(stored, levelAfter) << "from " << level;
    // The level alone would not show a wrong sum, as many amounts of experience lead to the same
    // level.
    EXPECT_TRUE(VeskPrefs::GetLong(elves.exp.Key(), stored));
    EXPECT_EQ(stored, expAfter) << "from " << level;
  }
}

TEST_F(Rules, ASkillsPriceFollowsItsTierAndLevel) {
  const struct {
    // The stars are the tier times two more than the level, from level 0 on: 4 times 4 is 16 for
    // tier 4 at level 2. In tier 1 the coins are 600 times the same number, so level 4 costs 3600.
    // Tiers 0 and 7 lie outside the range and cost nothing.
    int tier, level, coins, stars;
  } cases[] = {{1, -2, 0, 0},    {1, -1, 600, 0},  {1, 0, 1200, 2}, {1, 4, 3600, 6}, {3, 0, 3600, 6},
               {4, 2, 4000, 16}, {6, 0, 6000, 12}, {0, 1, 0, 0},    {7, 1, 0, 0}};
  for (const auto& [tier, level, coins, stars] : cases) {
    ModelFoot_MagicSkill skill;
    // The name carries the tier and the level, so that a failure tells its case. Doubled braces
    // are literal ones to fmt.
    skill.FromJSON(fmt::format(R"({{"Name": "{0}_{1}", "Price": {0}, "Level": {1}}})", tier, level));
    EXPECT_EQ(skill.UpgradeCostInCoins(), coins) << skill.Name();
    EXPECT_EQ(skill.UpgradeCostInStars(), stars) << skill.Name();
  }
}

TEST_F(Rules, SkillsGrowEvenlyAndSayHow) {
  Start();
  const auto extra = faction.GetExtraSkillByName("UnitPowerGain");
  // The steps are equal, 0.1 and 6, so one more after x1.9/54 reaches the maximum of x2.0/60
  // checked next.
  EXPECT_EQ(extra->CurrentAndNextValueText(), "x1.8/48 to x1.9/54");
  EXPECT_EQ(extra->MaximumValueText(), "at most x2.0/60");
  EXPECT_EQ(ModelFoot_ExtraSkill::Format_ExtraSkill_Value, "x{1:F1}/{2:F0}") << "looked up as the faction loads";
  EXPECT_EQ(extra->RaiseForCoinsText(), "for 3000[Currency_Coins]");
  EXPECT_EQ(extra->IconSpriteName, "Icon_ExtraSkill_UnitPowerGain");
  // A level past the end gives the maximum, not a further step.
  EXPECT_EQ(extra->GetValue(9), 2.0f);
  EXPECT_EQ(faction.GetBasicSkillByName("UnitArmor")->ValueText(), "x1.0");
  EXPECT_FLOAT_EQ(faction.GetPlayerSkillValue(), 1.2f);
}

TEST_F(Rules, ALevelPaysByItsEnemyAndOnlyForNewStars) {
  Start();
  ModelHead_Level& level = *campaign.CurrentLevel();
  EXPECT_EQ(level.GetVictoryRewardCoins(), 500);
  // A draw pays half of a victory and a defeat a quarter.
  EXPECT_EQ(level.GetDrawRewardCoins(), 250);
  EXPECT_EQ(level.GetDefeatRewardCoins(), 125);
  EXPECT_EQ(level.GetPlaceBonusCoins(1), 750);
  // Three stars pay three times the 500 of a victory.
  EXPECT_EQ(level.GetBestTimeBonusCoins(3), 1500);
  level.state.MaxValue(3);
  // With 3 already reached, 4 earns the one star that is new, and 2 earns none instead of a
  // negative number.
  EXPECT_EQ(level.GetBestTimeBonusStars(4), 1);
  EXPECT_EQ(level.GetBestTimeBonusStars(2), 0);
  // A campaign's data can name any enemy: what it pays stops at the limits of an int.
  for (const int enemy : {INT_MAX, 1 << 29, INT_MIN}) {
    level.enemy0Skill = enemy;
    const int most = enemy > 0 ? INT_MAX : INT_MIN;
    EXPECT_EQ(std::tuple(level.GetVictoryRewardCoins(), level.GetPlaceBonusCoins(1), level.GetBestTimeBonusCoins(5)),
              std::tuple(most, most, most))
        << enemy;
  }
}

TEST_F(Rules, ALevelsButtonShowsItsDangerUntilItIsWon) {
  Start();
  ModelHead_Level& level = *campaign.CurrentLevel();
  const std::pair<float, int> dangers[] = {{1.5f, 1}, {1.225f, 1}, {1.2f, 2}, {1.17f, 3}, {1.14f, 4}, {1.12f, 5}};
  // The greater the skill passed in, the lower the danger, with close steps between 1.225 and
  // 1.12. The values lie near the borders, so a small change of a threshold shows here.
  for (const auto& [skill, danger] : dangers) {
    EXPECT_EQ(level.GetSpriteStateName(skill), fmt::format("Icon_Common_Difficulty2_{}", danger)) << skill;
  }
  // The state can only be raised, so the icons are checked in this order: unwon above, then won at
  // 0, then 4.
  level.state.MaxValue(0);
  EXPECT_EQ(level.GetSpriteStateName(1.0f), "Icon_Common_CrossedSwords_2");
  level.state.MaxValue(4);
  EXPECT_EQ(level.GetSpriteStateName(1.0f), "Icon_Common_Difficulty1_4");
  // A state above the highest, from a save or the cloud, shows as the highest.
  for (const std::int64_t state : {6L, 99L, std::numeric_limits<std::int64_t>::max()}) {
    VeskPrefs::SetValue(level.state.Key(), state);
    Settle();
    EXPECT_EQ(level.GetSpriteStateName(1.0f), "Icon_Common_Difficulty1_5") << state;
  }
}

TEST_F(Rules, AStateHasATitleAndStarsHaveTheirOwn) {
  ui::TextTable::Instance().Add("en_US",
                                "String_Level_Header_Difficulty1 = One\nString_Level_Header_Difficulty5 = Five");
  Start();
  // The states -4 and 6 lie just outside those with a title and show as their number.
  const std::pair<int, std::string_view> titles[] = {{-4, "-4"}, {-3, "Hidden"}, {-1, "Opened"}, {0, "Done0"},
                                                     {1, "One"}, {5, "Five"},    {6, "6"}};
  for (const auto& [state, title] : titles) EXPECT_EQ(ModelHead_Level::GetStateTitle(state), title) << state;
}

TEST_F(Rules, VictoriesOpenTheMapAndLeadToTheEasiestNeighbour) {
  Start();
  // Plays one victory and returns the name of the level chosen next. CurrentLevel gives way to the
  // default where the named level isn't open, so a level must have been opened by earlier
  // victories before it is won here, or the wrong one would be marked.
  const auto win = [&](const std::string& name) {
    campaign.currentLevelName.SetValue(name);
    campaign.CurrentLevel()->state.MaxValue(0);
    campaign.UpdateLevelsProgress();
    return campaign.currentLevelName.Value();
  };
  EXPECT_TRUE(campaign.GetLevelByID(2)->IsHidden());
  EXPECT_EQ(win("a01_0"), "a03_0") << "the first of two equally easy ones";
  EXPECT_TRUE(campaign.GetLevelByID(2)->IsOpened());
  EXPECT_EQ(win("a03_0"), "a03_0");
  // Won a second time, a01_0 leads to a4, because a03_0 has been won in the meantime.
  EXPECT_EQ(win("a01_0"), "a4");
  win("a4");
  EXPECT_FALSE(campaign.Head()->IsFinished());
  win("a02_1");
  EXPECT_TRUE(campaign.Head()->IsFinished());

  // A level without a time counts as the highest int, so adding up several of them would overflow.
  EXPECT_EQ(campaign.GetCampaignTime(), std::numeric_limits<int>::max()) << "no times yet: the sums saturate";
  EXPECT_EQ(campaign.GetCampaignScore(), std::numeric_limits<int>::min());
  // MinValue keeps the lower time, so these replace the unset ones. The ids add up to 10, hence
  // the sum of 100 below.
  for (const auto& level : campaign.Levels()) level->playTime.MinValue(10 * level->id);
  EXPECT_EQ(campaign.GetCampaignTime(), 100);
}

TEST_F(Rules, ACampaignsDataFallsBackToItsDefaults) {
  Start();
  EXPECT_EQ(campaign.Postfix, "") << "the named resource decides, also by its silence";
  EXPECT_EQ(campaign.Size, Vec2(1, 1));
  const ModelHead_Level& mirrored = *campaign.GetLevelByID(2);
  EXPECT_TRUE(mirrored.FlipH);
  EXPECT_FALSE(campaign.GetLevelByName("a4")->FlipH);
  EXPECT_EQ(mirrored.bestTime2, 40);
  EXPECT_EQ(mirrored.bestTime3, 750);
}

TEST_F(Rules, AChallengeNamesItsPlayersAndKnowsWhoWasChallenged) {
  // The keys end in the shortCode of the challenge, by which its texts are found. The header gets
  // the Partition as its value, the description both names and then both scores.
  ui::TextTable::Instance().Add("en_US",
                                "Challenge_Header_Duel = Duel on {0}\nChallenge_Description_Duel = {0}|{1}|{2}|{3}");
  // Nobody is signed in, which the cloud account reports as the id "null".
  ModelFoot_Challenge challenge;
  challenge.FromJSON(R"({"challengeId": "42", "shortCode": "Duel", "challenger": {"id": "a", "name": "Ann"},
      "challenged": [{"id": "null", "name": "Bob"}],
      "scriptData": {"ChallengerValue": 7, "ChallengedValue": 9, "Partition": "104"}})");
  EXPECT_EQ(challenge.Name(), "Duel-42");
  EXPECT_EQ(challenge.HeaderText(), "Duel on 104");
  EXPECT_EQ(challenge.DescriptionText(), "Ann|Bob|7|9");
  EXPECT_EQ(challenge.IconSpriteName(), "Icon_Looser");
}

}  // namespace
}  // namespace Kelvane::Vesk
