// The fixture of the battle scene's tests: the real scene on a small map, driven by real touches.
#pragma once

#include <gmock/gmock.h>

#include "app/Game.h"
#include "battle-sim/Simulation.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Resources.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "screens/Manager_Layouts.h"
#include "screens/Scene_Name.h"
#include "services/IService_IronSource.h"
#include "tests/support/Pointer.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

class BattleScene : public testing::Test {
 protected:
  using Building = Zelt::ModelHead_LevelBuilding;
  enum Plot { kHome, kSecondHome, kEnemy, kNeutral };

  void SetUp() override {
    Resources::SetRoots({Resources::Roots().front()});
    Resources::SetRepeatable(true);
    Testing::WriteResource("Hosts/Campaign/0xx.json", R"({"CurrentLevelName": "001_0",
      "ModelHead_Level": {"Name": "001_0", "ID": 0, "State": -1, "Edges": [1], "Enemy0Skill": 50},
      "ModelHead_Level": {"Name": "002_0", "ID": 1, "State": -2, "Edges": [2]},
      "ModelHead_Level": {"Name": "003_0", "ID": 2, "State": -2}})");
    Simulation::LevelSketch map;
    const int home = map.Building({-300, 0}, 1, "Town", 3, 20);
    map.Link({home, map.Building({0, 0}, 1, "Town", 3, 20), map.Building({300, 0}, 2, "Fort", 5, 40)});
    map.Link({home, map.Building({-300, 200}, 0)});
    for (const std::string name : {"001_0", "002_0", "003_0"})
      Testing::WriteResource("Hosts/Level/" + name + ".json", map.Text());
    Game::Start();
    Testing::RunSeconds(1);
  }

  void TearDown() override { World::DestroyAll(); }

  static void OpenScene() {
    Scenes::Open(kSceneLevel);
    Settle();
    // The achievements would add coins of their own to the sums under test.
    for (const auto& achievement : Vesk::ModelBody_Game::Body().Achievements())
      achievement->onRewardProgressComplete.Clear();
  }

  /// Goes through the briefing, and leaves the field as it stands for the test to work on.
  void StartBattle() {
    OpenScene();
    level.speed = 0;
    Press("buttonNext");
    ASSERT_EQ(Layout(), Layout_Name::Singleplayer_Level_Battle);
  }

  /// Lets animations end, and keeps messages from covering the buttons.
  static void Settle(float seconds = 1) {
    for (float time = 0; time < seconds; time += Testing::kFrame) {
      Vesk::ModelBody_Messages::Instance().Queue.clear();
      Testing::RunFrames();
    }
  }

  static void Press(std::string_view name) {
    Testing::Tap(name);
    Settle();
  }

  static Layout_Name Layout() { return Manager_Layouts::Instance().CurrLayout(); }
  static Vesk::ModelHead_Game& Wallet() { return *Vesk::ModelBody_Game::Head(); }
  static void Reward(const char* placement, int amount = 1) {
    Vesk::IService_IronSource::Instance().onRewarded(placement, amount);
  }
  Building& At(Plot plot) { return *level._buildings.at(plot); }

  Zelt::ModelBody_Level& level = Zelt::ModelBody_Level::Body();
  Vesk::ModelBody_Game& game = Vesk::ModelBody_Game::Body();
  Vesk::ModelBody_Campaign& campaign = Vesk::ModelBody_Campaign::Body();
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
