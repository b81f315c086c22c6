// A small game of two factions, loaded frame by frame through the real handlers.
#pragma once

#include <gmock/gmock.h>

#include "handlers/Manager_Prefs.h"
#include "handlers/ModelHandlers.h"
#include "model/Commands.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/ui/TextTable.h"
#include "tests/support/Support.h"

namespace Kelvane::Vesk {

// Fixture that writes a whole set of host files when it is constructed, but creates no handler
// until CreateHandlers or Start is called. A test can therefore still overwrite a resource in
// between. The members are bound before the constructor's body runs, so the model bodies exist
// before the files that fill them.
class SmallGame : public testing::Test {
 protected:
  SmallGame() {
    // Two heads share one key, so this relies on the parser keeping repeated keys. Elves names a
    // colour that is defined here, Plum, while Orcs names "Missing", which is not.
    Testing::WriteResource("Hosts/Game.json", R"({
      "CurrentFactionName": "Elves",
      "ModelHead_Faction": {"Name": "Elves", "Level": 0, "ColorName": "Plum"},
      "ModelHead_Faction": {"Name": "Orcs", "Level": -1, "ColorName": "Missing"},
      "ModelFoot_Color": {"Name": "Plum", "Color": [128, 0, 255, 255]},
      "ModelFoot_Message": {"Name": "AdviserOfDruids", "Kind": "Big"},
      "ModelFoot_Message": {"Name": "DontForgetFactionColor"},
      "ModelFoot_Message": {"Name": "AdBonusMagicEnergy"},
      "ModelFoot_Event": {"Name": "Advice", "TargetLong": ["Completed", "Faction<Elves>:Level", ">=", 30],
                          "ChangeLong": ["Completed", "Message<AdviserOfDruids>:State", "Set", 0]},
      "ModelFoot_Achievement": {"Name": "EarnCoins", "Level": [1, 5000, 1000, 0], "Level": [2, 6000, 7, 0]},
      "ModelFoot_Achievement": {"Name": "Deeds", "Level": [1, 10, 1, 0], "Level": [2, 50, 20, 1],
                                "Level": [3, 100, 300, 2], "Level": [4, 500, 0, 4], "Level": [5, 1000, 9, 9]},
      "ModelFoot_Leaderboard": {"Name": "Best"}})");
    Testing::WriteResource("Hosts/Faction.json", R"({
      "CurrentCampaignName": "Vale",
      "ModelHead_Campaign": {"Name": "Vale", "State": 0},
      "ModelFoot_BasicSkill": {"Name": "UnitArmor", "Level": -2},
      "ModelFoot_BasicSkill": {"Name": "UnitPower", "Level": 4},
      "ModelFoot_ExtraSkill": {"Name": "UnitPowerGain", "Level": 3}})");
    Testing::WriteResource("Hosts/Campaign.json", R"({"Postfix": "Any", "Size": [9, 9]})");
    // The edges refer to levels by ID: a01_0 leads to 2, 3 and 4, and its 99 matches no level
    // here.
    Testing::WriteResource("Hosts/Campaign/Vale.json", R"({
      "CurrentLevelName": "a01_0",
      "ModelHead_Level": {"Name": "a01_0", "ID": 1, "State": -1, "Enemy0Skill": 50, "Edges": [2, 99, 3, 4]},
      "ModelHead_Level": {"Name": "a02_1", "ID": 2, "Enemy0Skill": 40, "BestTime": [50, 40]},
      "ModelHead_Level": {"Name": "a03_0", "ID": 3, "Enemy0Skill": 30, "Edges": [1]},
      "ModelHead_Level": {"Name": "a4", "ID": 4, "Enemy0Skill": 30}})");
  }

  static void CreateHandlers() {
    // The lines after the first start at the margin because a raw string would keep their
    // indentation as part of the text. "{5}" asks for a sixth argument, so that message can't be
    // formatted with fewer.
    ui::TextTable::Instance().Add("en_US", R"(String_Message_AdviserOfDruids = Hail, {0}you{1}!
String_Message_DontForgetFactionColor = {0}{1}{2} is {3}yours{4}
String_Message_AdBonusMagicEnergy = Broken {5}
String_Common_Plum = Plum-blue
Format_BasicSkill_Value = x{1:F1}
Format_ExtraSkill_Value = x{1:F1}/{2:F0}
Format_Common_CurrentAndNextValue = {0} to {1}
Format_Skill_MaximumValue = at most {0}
Format_Skill_RaiseForCurrency = for {0}{1})");
    Fenwar2::Manager_Prefs::Instance();
    // Children first, so that it is the gates that put the loads in order.
    Fenwar2::ModelHandler_Campaign::Instance();
    Fenwar2::ModelHandler_Faction::Instance();
    Fenwar2::ModelHandler_Game::Instance();
    Fenwar2::ModelHandler_Player::Instance();
    Fenwar2::ModelHandler_Application::Instance();
  }

  // Runs a fixed number of frames without checking that the loads are done; Start checks that for
  // the campaign.
  static void Settle() { Testing::RunFrames(20); }

  // A failed ASSERT leaves this function but not the test that called it, which goes on unless it
  // looks for the failure itself.
  void Start() {
    CreateHandlers();
    Settle();
    ASSERT_TRUE(campaign.IsLoaded());
  }

  // This just asks for the load. No frame runs here, so call Settle before reading the new
  // faction.
  void ChooseFaction(const std::string& name) {
    game.currentFactionName.SetValue(name);
    Fenwar2::ModelHandler_Faction::Instance().NeedLoad = true;
  }

  // Stays the first member, so that it already captures while the references below are bound and
  // the resources written.
  Testing::LogCapture log;
  ModelBody_Game& game = ModelBody_Game::Body();
  ModelBody_Faction& faction = ModelBody_Faction::Body();
  ModelBody_Campaign& campaign = ModelBody_Campaign::Body();
  Fenwar2::Command_AddCash& addCash = Fenwar2::Command_AddCash::Instance();
};

}  // namespace Kelvane::Vesk
