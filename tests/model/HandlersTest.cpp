/*
 * Drives the handlers that load a chain of hosts, from application through player, game, faction
 * and campaign to level, and checks what the records, the store and the message queue hold
 * afterwards. A test starts the small game, sets NeedLoad or NeedUnload on a handler or chooses
 * another name, and then lets frames run, since the work is done there and not where the flag is
 * set. RunFrames serves where the middle of a change matters, Settle where the outcome does.
 */
#include <fmt/format.h>

#include "engine/ModelBody_Level.h"
#include "model/ModelBody_Dialogs.h"
#include "model/ModelBody_Player.h"
#include "model/ModelRoot_Application.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "tests/model/SmallGame.h"
#include "tests/support/Restart.h"

namespace Kelvane::Vesk {
namespace {

using namespace Fenwar2;
using testing::ElementsAre;
using Testing::RunFrames;

using Handlers = SmallGame;

TEST_F(Handlers, TheTreeLoadsParentFirstOneHostAFrameAtMost) {
  std::vector<std::string_view> order;
  const std::initializer_list<IModelHost*> hosts = {&ModelRoot_Application::Body(), &ModelBody_Player::Body(), &game,
                                                    &faction, &campaign};
  for (IModelHost* host : hosts) host->LoadEvent += [&order, host] { order.push_back(host->HostType()); };
  CreateHandlers();
  // An unload is asked for before anything has loaded. It must not keep the campaign from loading,
  // which is still expected as the last of the five.
  ModelHandler_Campaign::Instance().NeedUnload = true;
  for (int frame = 0; frame < 20; ++frame) {
    const std::size_t before = order.size();
    RunFrames();
    // Measured around a single RunFrames: a parent and its child loading in one frame would add
    // two entries and fail here, though the final order would still match.
    EXPECT_LE(order.size(), before + 1);
  }
  EXPECT_THAT(order, ElementsAre("Application", "Player", "Game", "Faction", "Campaign"));
  // A key is the path of type and name from the root down to the field, joined by colons. The next
  // test writes into the store under such keys.
  EXPECT_EQ(campaign.CurrentLevel()->state.Key(),
            "Application<Default>:Player<Default>:Game<Default>:Faction<Elves>:Campaign<Vale>:Level<a01_0>:State");
  EXPECT_EQ(log.Count("NOT FOUND ATTR"), 0);
}

TEST_F(Handlers, ASaveThatNamesMissingRecordsPlaysTheDefaultOnes) {
  const std::string keys[] = {"Application<Default>:CurrentPlayerName",
                              "Application<Default>:Player<Default>:CurrentGameName",
                              "Application<Default>:Player<Default>:Game<Default>:CurrentFactionName",
                              "Application<Default>:Player<Default>:Game<Default>:Faction<Elves>:CurrentCampaignName"};
  for (const std::string& key : keys) VeskPrefs::SetValue(key, std::string("Ghost"));
  // Stored under the game named Default, so finding 42 coins below proves that the missing game
  // Ghost gave way to that record.
  VeskPrefs::SetValue("Application<Default>:Player<Default>:Game<Default>:CreditCoins", std::int64_t{42});
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(game.Head()->CashCoins(), 42);
  EXPECT_EQ(campaign.HostName(), "Vale");
  // The stored names still say Ghost, so loading the four again meets the same missing records.
  // The count of 4 below covers both passes: reporting each name a second time would make it 8.
  ModelHandler_Player::Instance().NeedLoad = ModelHandler_Game::Instance().NeedLoad = true;
  ModelHandler_Faction::Instance().NeedLoad = ModelHandler_Campaign::Instance().NeedLoad = true;
  Settle();
  EXPECT_EQ(log.Count("names no"), 4) << "once for each name";
  for (const std::string& key : keys) {
    std::string stored;
    EXPECT_TRUE(VeskPrefs::GetString(key, stored));
    EXPECT_EQ(stored, "Ghost") << "so that a record of that name that comes later is chosen again";
  }
}

TEST_F(Handlers, OnlyAnOpenLevelIsCurrentAndOneThatIsntGivesWayAsAMissingOneDoes) {
  Testing::WriteResource("Hosts/Campaign/Vale.json", R"({"CurrentLevelName": "a01_0",
    "ModelHead_Level": {"Name": "a01_0", "State": -2},
    "ModelHead_Level": {"Name": "a02_0"},
    "ModelHead_Level": {"Name": "a03_0", "State": -2}})");
  ASSERT_NO_FATAL_FAILURE(Start());
  // MaxValue raises a state and doesn't lower it, so -3, which is below the states in the data
  // above, leaves a level as it is.
  constexpr int kAsItIs = -3;
  // In the order in which the states grow: first while the default level is locked, then once it is open.
  const struct {
    const char* name;
    int state, defaultState;
    // Name of the level expected as the current one, or null where there is none, because the
    // default is locked too.
    const char* current;
    // Part of the message expected exactly once, or null where the choice must pass silently.
    const char* logged;
  } cases[] = {{"Ghost", kAsItIs, -2, nullptr, nullptr},
               {"a03_0", kAsItIs, -2, nullptr, nullptr},
               {"a01_0", kAsItIs, -2, nullptr, nullptr},
               {"Ghost", kAsItIs, -1, "a01_0", "names no"},
               {"a02_0", kAsItIs, -1, "a01_0", "which isn't open"},
               {"a03_0", kAsItIs, -1, "a01_0", "which isn't open"},
               {"a02_0", -1, -1, "a02_0", nullptr},
               {"a03_0", 0, -1, "a03_0", nullptr},
               {"a01_0", kAsItIs, -1, "a01_0", nullptr}};
  // States carry over from row to row, as MaxValue can't take them back: once a01_0 is at -1, a
  // locked default can't be tried any more. In the same way a02_0 first gives way to a01_0 and two
  // rows later, raised to -1, is current itself.
  for (const auto& [name, state, defaultState, current, logged] : cases) {
    const std::string label = fmt::format("{} at {} beside a default at {}", name, state, defaultState);
    campaign.GetLevelByName("a01_0")->state.MaxValue(defaultState);
    // Ghost has no record, so this lookup may find nothing.
    if (const auto named = campaign.GetLevelByName(name)) named->state.MaxValue(state);
    campaign.currentLevelName.SetValue(name);
    const int before = log.Count(logged ? logged : " is used");
    const auto found = campaign.CurrentLevel();
    EXPECT_EQ(found ? found->Name() : "none", current ? current : "none") << label;
    EXPECT_EQ(log.Count(logged ? logged : " is used") - before, logged ? 1 : 0) << label;
  }
}

TEST_F(Handlers, OnlyTheLevelIsLoadedAgainForTheSameRecord) {
  ModelHandler_Level::Instance();
  Start();
  std::string heard;
  campaign.UnloadEvent += [&] { heard += "campaign"; };
  Zelt::ModelBody_Level::Body().UnloadEvent += [&] { heard += "level"; };
  // Both are asked to load the record that they already have. The exact text below shows both
  // halves of the rule: the level was unloaded once and the campaign not at all.
  ModelHandler_Campaign::Instance().NeedLoad = ModelHandler_Level::Instance().NeedLoad = true;
  Settle();
  EXPECT_EQ(heard, "level");
  EXPECT_TRUE(Zelt::ModelBody_Level::Body().IsLoaded());
}

TEST_F(Handlers, AChoiceMadeWhileALoadRunsIsNotLost) {
  Start();
  ChooseFaction("Orcs");
  ModelHandler_Campaign::Instance().NeedUnload = ModelHandler_Campaign::Instance().NeedLoad = true;
  RunFrames();
  // Stops the test unless the change to Orcs is caught halfway, with no faction loaded. Otherwise
  // the choice of Elves would not fall into a running load and would prove nothing about it.
  ASSERT_FALSE(faction.IsLoaded());
  ChooseFaction("Elves");
  Settle();
  EXPECT_EQ(faction.HostName(), "Elves");
  EXPECT_EQ(campaign.Head(), faction.CurrentCampaign());

  // A name without a record leaves the loaded faction in place. The request must be cleared as
  // well, or it would stay pending in later frames.
  ChooseFaction("Nobody");
  Settle();
  EXPECT_EQ(faction.HostName(), "Elves");
  EXPECT_FALSE(ModelHandler_Faction::Instance().NeedLoad);
}

TEST_F(Handlers, RecordsOutliveTheReloadOfTheirHosts) {
  Start();
  game.RequestMessage("AdviserOfDruids");
  // The skill is looked up now and captured, so that the button, pressed after four hosts have
  // been reloaded, still acts on what was fetched before.
  ModelBody_Dialogs::Instance().onButton = [skill = faction.GetBasicSkillByName("UnitPower")](auto) {
    skill->IncLevel(1);
  };
  RunFrames();
  const auto reload = [](auto& handler) {
    handler.NeedUnload = handler.NeedLoad = true;
    Settle();
  };
  reload(ModelHandler_Application::Instance());
  reload(ModelHandler_Player::Instance());
  reload(ModelHandler_Game::Instance());
  EXPECT_EQ(faction.Head()->Name(), "Elves");
  reload(ModelHandler_Faction::Instance());

  ModelBody_Dialogs::Instance().onButton(ModelBody_Dialogs::Buttons::Accept);
  // Takes the message requested before the reloads, which must therefore have stayed in the queue.
  ModelBody_Messages::Instance().DequeueMessage()->SetState(ModelFoot_Message::StateType::Seen);
  campaign.CurrentLevel()->state.MaxValue(3);
  campaign.UpdateLevelsProgress();
  // The campaign is reloaded after its level was changed, so the state read by id below must have
  // come through that reload. The skill and the message are looked up afresh by name for the same
  // reason.
  reload(ModelHandler_Campaign::Instance());
  EXPECT_EQ(faction.GetBasicSkillByName("UnitPower")->level.Value(), 5);
  EXPECT_EQ(game.GetMessageByName("AdviserOfDruids")->State(), ModelFoot_Message::StateType::Seen);
  EXPECT_EQ(campaign.GetLevelByID(1)->state.Value(), 3);
}

TEST_F(Handlers, WhatWasWrittenJustBeforeTheEndSurvivesARestart) {
  const auto pressSaveKey = [] {
    Input::Feed(Key::F, true);
    RunFrames();
  };
  const std::function<void()> endings[] = {pressSaveKey, [] { Application::SetFocused(false); },
                                           [] { Application::SetPaused(true); }, Application::Shutdown};
  // Each ending gets a run of its own, which builds on what the runs before it stored. A loss at
  // one of them would show in the sums: 4 times 100 coins, and 4 times 4 deeds for the counter of
  // 16.
  for (const auto& end : endings) {
    Testing::EarlierRun([&] {
      Start();
      addCash.Execute(Command_AddCash::kCoins, 100);
      game.ReportProgress("Deeds", 4, false, false);
      faction.Head()->IncExp(1200);
      end();
    });
  }
  Start();
  EXPECT_EQ(game.Head()->CashCoins(), 401) << "four credits and one reward";
  EXPECT_EQ(game.GetAchievementByName("Deeds")->counter.Value(), 16);
  // 4 times 1200 is 4800 experience, past the 3500 that level 2 needs and short of the 7200 for
  // level 3.
  EXPECT_EQ(faction.Head()->level.Value(), 2);
}

// Takes the message out of the queue, so two calls in a row give two entries, and an empty queue
// gives the text none.
std::string NextMessage() {
  const auto message = ModelBody_Messages::Instance().DequeueMessage();
  return message ? message->message : "none";
}

TEST_F(Handlers, ARequestedMessageIsQueuedInTheFactionsColour) {
  Start();
  faction.Head()->IncLevel(30);
  Settle();
  EXPECT_EQ(NextMessage(), "Hail, [8000FF]you[-]!") << "requested by an event";
  EXPECT_EQ(game.GetMessageByName("AdviserOfDruids")->State(), ModelFoot_Message::StateType::Shown);

  game.RequestMessage("DontForgetFactionColor");
  game.RequestMessage("AdBonusMagicEnergy");
  RunFrames();
  EXPECT_EQ(NextMessage(), "[8000FF]Plum-blue[-] is [8000FF]yours[-]");
  // A placeholder that has no value stays in the text as it is, instead of costing the whole
  // message.
  EXPECT_EQ(NextMessage(), "Broken {5} [FF0000]#err[-]");

  // Without a faction the request is held back, and it is delivered once Orcs has loaded. The last
  // check of the test rules out a second copy.
  ModelHandler_Faction::Instance().NeedUnload = true;
  Settle();
  game.RequestMessage("AdviserOfDruids");
  Settle();
  EXPECT_EQ(NextMessage(), "none") << "a request waits for a faction";
  ChooseFaction("Orcs");
  Settle();
  EXPECT_EQ(NextMessage(), "Hail, you!") << "this faction's colour has no record";
  EXPECT_EQ(NextMessage(), "none");
}

TEST_F(Handlers, AColourThatTheGameLacksShowsAsTheFactionsOwnDefaultElseGray) {
  Testing::WriteResource("Hosts/Game.json", R"({
    "CurrentFactionName": "Elves",
    "ModelHead_Faction": {"Name": "Elves", "Level": 0, "ColorName": "Plum"},
    "ModelHead_Faction": {"Name": "Orcs", "Level": 0, "ColorName": "Missing"},
    "ModelFoot_Color": {"Name": "Plum", "Color": [128, 0, 255, 255]},
    "ModelFoot_Color": {"Name": "Gray", "Color": [164, 164, 164, 255]},
    "ModelFoot_Message": {"Name": "DontForgetFactionColor"}})");
  ui::TextTable::Instance().Add("en_US", "String_Common_Gray = Ash");
  // The colour is sought by the stored name, then by the faction's ColorName, then as Gray. Elves
  // with Ghost fall back to Plum, whose 128, 0, 255 is 8000FF in the markup. Orcs, whose own
  // Missing has no record either, end at Gray, where 164 is A4.
  const struct {
    const char* faction;
    const char* stored;
    const char* message;
  } cases[] = {{"Elves", "Ghost", "[8000FF]Plum-blue[-] is [8000FF]yours[-]"},
               {"Elves", "", "[8000FF]Plum-blue[-] is [8000FF]yours[-]"},
               {"Elves", "Gray", "[A4A4A4]Ash[-] is [A4A4A4]yours[-]"},
               {"Orcs", "{9}[ff00", "[A4A4A4]Ash[-] is [A4A4A4]yours[-]"},
               {"Orcs", "Plum", "[8000FF]Plum-blue[-] is [8000FF]yours[-]"}};
  Start();
  for (const auto& [name, stored, message] : cases) {
    ChooseFaction(name);
    Settle();
    faction.Head()->colorName.SetValue(stored);
    Settle();
    game.RequestMessage("DontForgetFactionColor");
    RunFrames();
    EXPECT_EQ(NextMessage(), message) << name << " " << stored;
    EXPECT_EQ(faction.Head()->colorName.Value(), stored) << "the stored name stays for a colour that comes later";
  }
}

TEST(Messages, TheQueueKeepsTheLastFive) {
  for (const char* text : {"1", "2", "3", "4", "5", "6", "7"}) {
    auto message = std::make_shared<ModelFoot_Message>();
    message->message = text;
    Command_ReceivedMessage::Instance().Execute(message);
  }
  Command_ReceivedMessage::Instance().Execute(nullptr);
  // Of seven messages the first two were pushed out. Had the null above taken a place, 3 would be
  // gone too. Reading on to none also leaves the shared queue empty.
  for (const char* text : {"3", "4", "5", "6", "7", "none"}) EXPECT_EQ(NextMessage(), text);
}

}  // namespace
}  // namespace Kelvane::Vesk
