// The shipped data, loaded through the real handlers, and everything that it names.
#include <algorithm>
#include <iterator>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/ModelBody_Level.h"
#include "framework/model/RecordCatalogue.h"
#include "handlers/Manager_Prefs.h"
#include "handlers/ModelHandlers.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/TextTable.h"
#include "tests/content/ColourDifference.h"
#include "tests/support/Support.h"

namespace Kelvane::Vesk {
namespace {

using namespace Fenwar2;

/// Every node that can be reached from `start`.
template <class Neighbors>
std::set<int> Reach(int start, const Neighbors& neighborsOf) {
  // A node is recorded when it is found, not when it is visited, so it enters the open list once
  // and cycles come to an end. The start is part of the result even without neighbours.
  std::set<int> reached{start};
  for (std::vector open{start}; !open.empty();) {
    const int node = open.back();
    open.pop_back();
    for (const int next : neighborsOf(node)) {
      if (reached.insert(next).second) open.push_back(next);
    }
  }
  return reached;
}

template <class Resource>
void ExpectResource(const std::string& path) {
  // Looks for a file with one of the type's extensions; it doesn't load it.
  EXPECT_TRUE(Resources::Locate(path, Resource::kExtensions)) << path;
}

// Loads the game's data through its handlers and gives the tests shortcuts to choose a faction,
// campaign or level. The three body references stay the same while their content changes with the
// choice, so anything read from them holds for the current choice only.
class Content : public testing::Test {
 protected:
  void SetUp() override {
    // The returned handlers aren't needed here; the calls make sure that they exist before the
    // frames run.
    Manager_Prefs::Instance();
    ModelHandler_Application::Instance();
    ModelHandler_Player::Instance();
    ModelHandler_Game::Instance();
    ModelHandler_Faction::Instance();
    ModelHandler_Campaign::Instance();
    // Loading takes frames, so the checks below would come too early without this. A failed ASSERT
    // here keeps the test body from running.
    Settle();
    ASSERT_TRUE(campaign.IsLoaded());
    ASSERT_EQ(game.Factions().size(), 4U);
    ASSERT_TRUE(sprites) << "The content isn't baked.";
  }

  // A missing text, a key without a declaration, and a dropped record or resource are all logged.
  void TearDown() override { EXPECT_THAT(log.Lines(), testing::Each(testing::StartsWith("EXE "))); }

  static void Settle() { Testing::RunFrames(16); }

  template <class Handler>
  static void Choose(VeskFieldString& selection, const IModelItem& record) {
    // The name has to be set before the load is requested, and the frames have to run before the
    // caller reads the bodies.
    selection.SetValue(record.Name());
    Handler::Instance().NeedLoad = true;
    Settle();
  }

  // Runs the check once per faction, with that faction chosen and loaded. The trace adds its name
  // to any failure inside.
  void ForEachFaction(const std::function<void(ModelHead_Faction&)>& check) {
    for (const auto& record : game.Factions()) {
      SCOPED_TRACE(record->Name());
      Choose<ModelHandler_Faction>(game.currentFactionName, *record);
      check(*record);
    }
  }

  // Covers the campaigns of the faction chosen at the moment, so for all factions it has to be
  // nested in ForEachFaction. A failed ASSERT leaves this helper only, not the test that called
  // it.
  void ForEachCampaign(const std::function<void()>& check) {
    ASSERT_EQ(faction.Campaigns().size(), 2U);
    for (const auto& record : faction.Campaigns()) {
      SCOPED_TRACE(record->Name());
      Choose<ModelHandler_Campaign>(faction.currentCampaignName, *record);
      check();
    }
  }

  // Joins the three lists of the current faction into a new one. Call it again after choosing
  // another faction.
  Records<IModelSkill> Skills() const {
    Records<IModelSkill> skills(faction.BasicSkills().begin(), faction.BasicSkills().end());
    skills.insert(skills.end(), faction.ExtraSkills().begin(), faction.ExtraSkills().end());
    skills.insert(skills.end(), faction.MagicSkills().begin(), faction.MagicSkills().end());
    return skills;
  }

  void ExpectSprite(const std::string& name) const { EXPECT_TRUE(sprites->Find(name)) << name; }

  // An opening brace means that a placeholder was never filled in: "Earn {0} stars" fails, "Earn 5
  // stars" passes.
  static void ExpectFinishedText(const std::string& text) {
    EXPECT_THAT(text,
                testing::Not(testing::AnyOf(testing::IsEmpty(), testing::HasSubstr("#err"), testing::HasSubstr("{"))));
  }

  static void ExpectSoundEvents(const IModelBody& host) {
    const auto expectKnownKey = [](const auto& clause) {
      // A key must be declared, and then also have been given a value by a loaded record. The
      // record has to be loaded by then, so choose it before calling this.
      EXPECT_TRUE(VeskPrefs::IsDeclared(clause.data)) << clause.data;
      // Only a record's own field gives an entry a value, so this fails for a misspelt record as well.
      const auto* entry = VeskPrefs::AddDummyLong(clause.data);
      EXPECT_TRUE(entry && entry->wasInited) << clause.data;
    };
    for (const auto& event : host.Events()) {
      std::ranges::for_each(event->targetsForCompleted(), expectKnownKey);
      std::ranges::for_each(event->changesLongForCompleted(), expectKnownKey);
    }
  }

  // Declared ahead of the sprites and created before SetUp, so it also catches what is logged
  // while they load; TearDown reads it.
  Testing::LogCapture log;
  // A failed load shows up in SetUp, before a test can use the pointer.
  std::shared_ptr<Atlas> sprites = Resources::Load<Atlas>("Textures/Common_UI_Elements");
  ModelBody_Game& game = ModelBody_Game::Body();
  ModelBody_Faction& faction = ModelBody_Faction::Body();
  ModelBody_Campaign& campaign = ModelBody_Campaign::Body();
};

TEST_F(Content, TheGameHasEverythingThatTheCodeAsksFor) {
  ExpectResource<TextResource>("Version");
  ExpectSoundEvents(game);
  // Nothing reports the names before this one.
  for (int value = static_cast<int>(Achievement_Name::ImproveMagicSkills_All);
       value <= static_cast<int>(Achievement_Name::EarnStars); ++value) {
    // The loop counts through the enum's numbers, so a new achievement is covered only if it lies
    // between the two names above and leaves no gap.
    const std::string_view name = EnumName(static_cast<Achievement_Name>(value));
    const auto achievement = game.GetAchievementByName(name);
    ASSERT_TRUE(achievement) << name;
    ExpectSprite(achievement->IconSpriteName);
    // The two numbers are samples that fill the placeholders, so a brace left over means that the
    // text asks for more than it is given.
    ExpectFinishedText(Format(achievement->DescriptionText, 1, 2));
    for (int level = 1; level <= ModelFoot_Achievement::MaxLevel; ++level) {
      ExpectSprite(achievement->DifficultySpriteName());
      // Reaching the target completes this level. If the next target were no higher, the same
      // count would complete that one too, and the level number would run ahead of the loop.
      achievement->counter.SetValue(achievement->Target());
      EXPECT_EQ(achievement->CurrLevelNum(), level) << name << ": its targets must rise";
    }
  }
  for (const char* name : {"DontForgetFactionColor", "AdBonusExtraEnergy", "AdBonusMagicEnergy", "FirstVictory",
                           "FirstDraw", "FirstDefeat", "AnotherVictory", "AnotherDraw", "AnotherDefeat",
                           "GrabSmallLand", "GrabLargeLand", "UseMoney"}) {
    EXPECT_TRUE(game.GetMessageByName(name)) << name;
  }
  for (const auto& message : game.Messages()) {
    // The text has to be composed before it is read.
    message->Compose();
    ExpectFinishedText(message->message);
    EXPECT_THAT(message->Kind, testing::AnyOf("Big", "BigAutoHide", "Small", "SmallAutoHide"));
  }
  for (const char* name : {"Gray", "Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Pink", "Violet"}) {
    EXPECT_TRUE(game.GetColorByName(name)) << name;
    // The result is dropped on purpose: a missing text is logged, and TearDown fails on it.
    Localized(fmt::format("String_Common_{}", name));
  }
  for (const auto& note : game.Notes()) ExpectSprite(note->IconName);
}

TEST_F(Content, EveryMirroredFieldOfTheDataGoesToTheCloudAsItIs) {
  std::size_t sent = 0;
  std::vector<std::string> refused;
  // Takes the place of the cloud for all three callbacks. A value counts as refused if the
  // catalogue rejects it or changes it, which the comparison of the two dumps shows.
  const auto push = [&](const std::string& key, const auto& value, const std::string&) {
    ++sent;
    const sdk::WireJson json(value);
    const std::optional<sdk::WireJson> admitted = RecordCatalogue::Admit(key, json);
    if (!admitted || admitted->Dump() != json.Dump()) refused.push_back(key);
  };
  VeskPrefs::SetCloud({push, push, push});
  // Records are loaded by choosing them, so the changes are sent again for each campaign of each
  // faction.
  ForEachFaction([&](ModelHead_Faction&) { ForEachCampaign([] { VeskPrefs::ApplyChanges(true); }); });
  // Without this an empty run would pass, as nothing sent means nothing refused.
  EXPECT_GT(sent, 100U);
  EXPECT_THAT(refused, testing::IsEmpty());
}

// Sides wear these colours, the neutral one the gray, and a player must tell any two apart at a glance.
TEST_F(Content, AnyTwoColoursOfTheSidesLookClearlyDifferent) {
  constexpr double kLeastDifference = 25;
  Records<ModelFoot_Color> worn;
  std::ranges::copy_if(game.Colors(), std::back_inserter(worn),
                       [](const auto& color) { return color->Name() != "White" && color->Name() != "Black"; });
  // Guards the filter: a renamed White or Black, or a new colour, changes the count and has to be
  // looked at.
  ASSERT_EQ(worn.size(), 9U);
  for (auto one = worn.begin(); one != worn.end(); ++one) {
    // Starting after the first colour measures each pair once: 36 pairs for nine colours.
    for (auto two = one + 1; two != worn.end(); ++two) {
      EXPECT_GE(Testing::ColourDifference((*one)->Color, (*two)->Color), kLeastDifference)
          << (*one)->Name() << " and " << (*two)->Name();
    }
  }
}

TEST_F(Content, EveryFactionHasItsPicturesMusicAndSkills) {
  ForEachFaction([&](ModelHead_Faction& record) {
    EXPECT_TRUE(game.GetColorByName(record.colorName.Value()));
    ExpectSprite(record.Icon1xSpriteName);
    ExpectSprite(record.Icon3dSpriteName);
    // The names are built from the record's own, such as "Textures/Faction_UI_Barbarians", so
    // renaming a faction means renaming its files.
    ExpectResource<Atlas>("Textures/Faction_UI_" + record.Name());
    ExpectResource<AudioClip>("Music/Faction_UI_Theme" + record.Name());
    ExpectSoundEvents(faction);
    EXPECT_TRUE(faction.CurrentBasicSkill() && faction.CurrentExtraSkill() && faction.CurrentMagicSkill());

    for (const auto* slot :
         {&faction.activeExtraSkill1Name, &faction.activeExtraSkill2Name, &faction.activeExtraSkill3Name}) {
      // A slot must name a skill that is in the data and also in the code's enum; either alone is
      // not enough.
      EXPECT_TRUE(faction.GetExtraSkillByName(slot->Value()) &&
                  ParseEnum<ModelHead_Faction::Enum_ExtraSkills>(slot->Value()))
          << slot->Key();
    }
    for (const auto* slot :
         {&faction.activeMagicSkill1Name, &faction.activeMagicSkill2Name, &faction.activeMagicSkill3Name}) {
      EXPECT_TRUE(faction.GetMagicSkillByName(slot->Value()) &&
                  ParseEnum<ModelHead_Faction::Enum_MagicSkills>(slot->Value()))
          << slot->Key();
    }
    for (const auto& skill : faction.BasicSkills()) {
      EXPECT_TRUE(ParseEnum<ModelHead_Faction::Enum_BasicSkills>(skill->Name())) << skill->Name();
    }
    for (const auto& skill : Skills()) {
      ExpectSprite(skill->IconSpriteName);
      // The texts are joined, so a leftover placeholder in any of them fails, while emptiness
      // shows only if all three are empty.
      ExpectFinishedText(skill->CurrentAndNextValueText() + skill->MaximumValueText() + skill->RaiseForCoinsText());
      // An event is tied to its skill by having the same name.
      const auto event = faction.GetEventByName(skill->Name());
      ASSERT_TRUE(event) << skill->Name();
      for (const auto& target : event->targetsForCompleted()) ExpectFinishedText(target.GetTargetText());
      for (const auto& change : event->changesLongForCompleted()) ExpectFinishedText(change.GetChangeText());
    }
  });
}

TEST_F(Content, SkillsStayLockedUntilTheFactionIsStartedAndBuyingOpensThemAll) {
  ForEachFaction([&](ModelHead_Faction& record) {
    // Before anything is bought, Barbarians is the one faction that has started, and the others
    // have no open skill.
    EXPECT_EQ(record.IsStarted(), record.Name() == "Barbarians");
    EXPECT_EQ(std::ranges::any_of(Skills(), &Progress::IsOpened), record.IsStarted());
    record.level.MaxValue(0);
    // The exchange reads the flag and clears it in one step, so the rounds go on until one passes
    // without a purchase.
    for (bool bought = true; std::exchange(bought, false);) {
      // Purchases can open further skills, but that takes frames, so each round settles before it
      // looks.
      Settle();
      for (const auto& skill : Skills()) {
        if (skill->IsLocked() || skill->IsFinished()) continue;
        EXPECT_GT(skill->UpgradeCostInCoins(), 0);
        record.IncExp(skill->UpgradeCostInCoins());
        skill->IncLevel(1);
        bought = true;
      }
    }
    // A skill that no purchase can open stays unfinished and leaves this count short.
    EXPECT_EQ(std::ranges::count_if(Skills(), &Progress::IsFinished), 12);
    EXPECT_NE(game.GetMessageByName("GreetingOf" + record.Name())->State(), ModelFoot_Message::StateType::Waiting);
  });
}

TEST_F(Content, VictoriesLeadToEveryLevelOfEveryCampaign) {
  ForEachFaction([&](ModelHead_Faction& /*record*/) {
    ForEachCampaign([&] {
      ExpectSoundEvents(campaign);
      ExpectResource<Texture>(fmt::format("Textures/Campaign_{}_UI_Map", campaign.Postfix));
      ASSERT_TRUE(campaign.CurrentLevel() && campaign.CurrentLevel()->IsOpened());
      for (const auto& level : campaign.Levels()) {
        // Must come before the search below, which uses the result of GetLevelByID without
        // checking it.
        for (const int id : level->neighbors) ASSERT_TRUE(campaign.GetLevelByID(id)) << level->Name() << " to " << id;
        // The times must not fall from bestTime5 to bestTime1; equal neighbours pass.
        EXPECT_TRUE(std::ranges::is_sorted(
            std::array{level->bestTime5, level->bestTime4, level->bestTime3, level->bestTime2, level->bestTime1}))
            << level->Name();
      }
      const auto neighborsOf = [&](int id) { return campaign.GetLevelByID(id)->neighbors; };
      // Reach returns distinct ids, so besides an unreachable level, two levels with the same id
      // make this fail.
      EXPECT_EQ(Reach(campaign.CurrentLevel()->id, neighborsOf).size(), campaign.Levels().size());
    });
  });
}

TEST_F(Content, EveryLevelLoadsWithItsArtAndRoadsToAllItsBuildings) {
  const Zelt::ModelBody_Level& battle = Zelt::ModelBody_Level::Body();
  ForEachCampaign([&] {
    for (const auto& level : campaign.Levels()) {
      SCOPED_TRACE(level->Name());
      // Only an open level is played.
      level->state.MaxValue(static_cast<int>(ModelHead_Level::StateType::Opened));
      Choose<ModelHandler_Level>(campaign.currentLevelName, *level);
      // If the choice didn't take effect, the checks below would pass on the level before, so they
      // stop here.
      ASSERT_EQ(battle.Head(), level);
      ASSERT_EQ(battle.RefusalReason(), "");
      EXPECT_TRUE(battle.texFieldRGB && battle.texFieldAAA && battle.texColor && battle.texFluid &&
                  battle.spriteGround);
      // Called for the log alone: a missing header or description is caught in TearDown.
      Localized("String_Level_Header_" + level->Name());
      Localized("String_Level_Description_" + level->Name());

      for (const auto* from : battle._buildings) {
        // The search starts anew from each building, because an edge list may lead one way:
        // reaching B from A doesn't prove the way back.
        const std::set<int> reached = Reach(from->nodeID, [&](int node) { return battle._nodes[node]->edgeList; });
        for (const auto* to : battle._buildings)
          ASSERT_TRUE(reached.contains(to->nodeID)) << from->ID << " to " << to->ID;
      }
      // Lets go of the art of levels already checked, so it doesn't pile up over the whole run.
      Resources::UnloadUnused();
    }
  });
}

}  // namespace
}  // namespace Kelvane::Vesk
