/*
 * Loads a small tree of records from JSON resources and checks the events that run on it. A realm
 * holds a table of towns, and the town body is loaded with one record found in that table, so the
 * realm always loads first. The fixture writes the resources, steps the loading routines to their
 * end by hand, then runs event updates and applies the value changes they make. Values and event
 * states live in the preference store under keys built from the record names, which is how a later
 * run finds them again.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "framework/model/ModelBody.h"
#include "framework/model/ModelRoot.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane::Vesk {
namespace {

using Testing::WriteResource;

class ModelHead_Town : public ModelHead<ModelHead_Town> {
 public:
  VeskFieldInt size;

 protected:
  // The base load comes first, then the field opens with 1 as its default: "Elm", which gives no
  // Size, starts at 1, and "Ash" at 3.
  void OnLoad(IModelHost* parent, const Json& node) override {
    ModelHead::OnLoad(parent, node);
    OpenField(size, "Size", 1, node);
  }
};

class ModelRoot_Realm : public ModelRoot<ModelRoot_Realm> {
 public:
  RecordTable<ModelHead_Town> towns;

 protected:
  void Parse(const Json& node) override { towns.Parse(*this, node); }
  // The table belongs to this class, so the base can't know of it; it is unloaded here, before the
  // root itself.
  void OnUnload() override {
    towns.Unload();
    ModelRoot::OnUnload();
  }
};

class ModelBody_Town : public ModelBody<ModelBody_Town, ModelHead_Town> {};

class ModelTree : public testing::Test {
 protected:
  ModelTree() {
    VeskPrefs::Declare("Town:Size", {"+", "+"}, VeskValueKind::Whole);
    // "Ash" appears in both resources and "Other" is no town, so the table should end with two
    // towns, Ash then Elm.
    WriteResource("Hosts/Realm.json", R"({"ModelHead_Town": {"Name": "Ash", "Size": 3}, "Other": {"Name": "No"}})");
    WriteResource("Hosts/Realm/North.json",
                  R"({"ModelHead_Town": {"Name": "Elm"}, "ModelHead_Town": {"Name": "Ash"}})");
  }

  // Steps a loading routine until it is done, with frames run between the steps for whatever it
  // waits on. The flag stays false, so the load is never told to stop.
  static void Finish(Routine load) {
    const bool stopped = false;
    for (load.Advance(stopped); !load.IsDone(); load.Advance(stopped)) Testing::RunFrames();
  }

  // The town's record is looked up in the realm's table, so the realm has to be loaded before the
  // town.
  void LoadAsh(std::string_view townData) {
    WriteResource("Hosts/Town/Ash.json", townData);
    Finish(realm.Load("North", false));
    Finish(town.Load(realm.towns.Find("Ash"), false));
  }

  // Hides Testing::RunFrames inside the fixture. It updates only the town's events, then applies
  // the changes they asked for, once per frame.
  void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      town.UpdateEvents();
      VeskPrefs::ApplyChanges(false);
    }
  }

  // Find's result is used unchecked, so the name must be in the table.
  int SizeOf(std::string_view name) { return realm.towns.Find(name)->size.Value(); }

  // Members are set up before the constructor's body runs, so this also captures what is logged
  // there.
  Testing::LogCapture log;
  // These refer to bodies the classes hand out, not to objects the fixture owns; the fixture's end
  // doesn't unload them.
  ModelRoot_Realm& realm = ModelRoot_Realm::Body();
  ModelBody_Town& town = ModelBody_Town::Body();
};

TEST_F(ModelTree, AHostTakesInBothResourcesAndTheFirstOfARepeatedName) {
  WriteResource("Hosts/Town.json", R"({"CurrentEventName": "Fair", "ModelFoot_Event": {"Name": "Fair"}})");
  LoadAsh(R"({"CurrentEventName": "Feast", "CurrentEventName": "Fast", "ModelFoot_Event": {"Name": "Feast"}})");

  ASSERT_EQ(realm.towns.All().size(), 2U);
  EXPECT_EQ(realm.towns.All()[1]->Name(), "Elm");
  EXPECT_EQ(log.Count("Hosts/Realm/North, line 1: a second Town named \"Ash\""), 1);
  EXPECT_EQ(town.Events().size(), 2U);
  // Three names compete: "Fair" from the shared resource, "Feast" and "Fast" from the town's own.
  // The town's own resource wins, and within it the first of the repeated names.
  EXPECT_EQ(town.CurrentEvent(), town.GetEventByName("Feast"));
  EXPECT_EQ(town.Head()->size.Key(), "Application<Default>:Town<Ash>:Size");
  EXPECT_EQ(town.CurrentEvent()->state.Key(), "Application<Default>:Town<Ash>:Event<Feast>:State");
  RunFrames(1);
  EXPECT_EQ(SizeOf("Ash"), 3);
}

TEST_F(ModelTree, AMissingOrMalformedResourceLeavesTheDefaults) {
  LoadAsh("{\n\"CurrentEventName\": \"Fair\", oops");
  EXPECT_TRUE(town.IsLoaded());
  // "Fair" stands before the fault, but one error discards the whole resource, so the default
  // remains.
  EXPECT_EQ(town.currentEventName.Value(), "Default");
  EXPECT_EQ(log.Count("Hosts/Town/Ash is ignored: line 2"), 1);
}

TEST_F(ModelTree, SubscribersHearBalancedPairsAndOnlyRealReloads) {
  LoadAsh("{}");
  std::string heard;
  const Delegate<> onUnload = [&] { heard += town.Head() ? "u" : "?"; };
  town.LoadEvent += [&] { heard += town.IsLoaded() ? "L" : "l"; };
  town.UnloadEvent += onUnload;
  Finish(town.Load(town.Head(), false));
  Finish(town.Load(nullptr, true));
  // The capital L comes from subscribing to a town already loaded; an actual load is heard as "l",
  // because IsLoaded is still false at that moment. Loading the same record unforced, or a null
  // one, adds nothing.
  EXPECT_EQ(heard, "L");

  Finish(town.Load(town.Head(), true));
  Finish(realm.Load("North", true));
  // Reloading the realm made a new "Ash", so even an unforced load counts as a real one: records
  // are told apart by identity, not by name.
  Finish(town.Load(realm.towns.Find("Ash"), false));
  EXPECT_EQ(heard, "Lulul") << "a forced load, then another record of the same name";

  // Removing the handler from a loaded town calls it once more, which closes its last pair. The
  // Unload after it can't reach the handler, so exactly one "u" is added.
  town.UnloadEvent -= onUnload;
  town.Unload();
  EXPECT_EQ(heard, "Lululu");
  EXPECT_FALSE(town.Head());
}

TEST_F(ModelTree, AnEventFiresOnceEvenAcrossARestart) {
  constexpr std::string_view kTown = R"({"ModelFoot_Event": {"Name": "Boom",
      "TargetLong": ["Completed", "Size", ">=", 3], "TargetLong": ["Completed", "^Town<Elm>:Size", ">", 1],
      "TargetLong": ["Failed", "Size", "==", 0],
      "ChangeLong": ["Completed", "Size", "Inc", 10],
      "ChangeString": ["Completed", "CurrentEventName", "Set", "Boom"]}})";
  Testing::EarlierRun([&] {
    LoadAsh(kTown);
    RunFrames(3);
    EXPECT_EQ(SizeOf("Ash"), 3);
    // Until now Elm's 1 fails the "> 1" target. At 2 it passes, Ash's 3 already satisfies ">= 3",
    // and the event adds 10 once, though four frames follow.
    realm.towns.Find("Elm")->size.IncValue(1);
    RunFrames(4);
    EXPECT_EQ(SizeOf("Ash"), 13);
    VeskPrefs::Flush();
  });
  LoadAsh(kTown);
  RunFrames(3);
  // Size 13 still meets both targets, but the stored state marks the event as completed; firing
  // again would give 23.
  EXPECT_EQ(SizeOf("Ash"), 13);
  // The resource sets no current event; the name comes from the event's own ChangeString, kept in
  // the store.
  ASSERT_TRUE(town.CurrentEvent());
  EXPECT_EQ(town.CurrentEvent()->state.Value(), 1);
}

TEST_F(ModelTree, AnEventCompletesOnlyWhileItRunsAndItsTargetsAreMet) {
  const auto target = [](std::string_view test, int value) {
    return fmt::format(R"("TargetLong": ["Completed", "Size", "{}", {}])", test, value);
  };
  // Size is 3 throughout. With no targets, "All": 1 completes and "All": 0 doesn't. With "< 3" and
  // "<= 3", one of the two is met: enough under "All": 0, not enough when "All" is left out. An
  // unknown test such as "~" is never met.
  const std::pair<std::string, int> cases[] = {
      {R"("All": 1)", 1},
      {R"("All": 0)", 0},
      {R"("All": 2)", 0},
      {R"("State": -1)", -1},
      {R"("All": 0,)" + target("<", 3) + "," + target("<=", 3), 1},
      {target("<", 3) + "," + target("<=", 3), 0},
      {target("==", 3) + "," + target("!=", 4), 1},
      {target("~", 3), 0},
  };
  std::string data = "{";
  for (const auto& each : cases) {
    // The event's name is its index in the array, from the address difference; doubled braces
    // print as single ones.
    data += fmt::format(R"("ModelFoot_Event": {{"Name": "{}", {}}},)", &each - cases, each.first);
  }
  // The comma after the last event becomes the closing brace.
  data.back() = '}';
  LoadAsh(data);
  RunFrames(3);
  for (const auto& each : cases) EXPECT_EQ(town.Events().at(&each - cases)->state.Value(), each.second) << each.first;
}

TEST_F(ModelTree, ABrokenEventIsDroppedWhole) {
  LoadAsh(R"({
      "ModelFoot_Event": {"Name": "High", "ChangeLong": ["Completed", "Size", "Inc", 1],
                          "TargetLong": ["Completed", "^^Size", ">", 0]},
      "ModelFoot_Event": {"Name": "Short", "ChangeLong": ["Completed", "Size", "Inc", 1],
                          "ChangeLong": ["Completed", "Size"]}})");
  RunFrames(3);
  EXPECT_TRUE(town.Events().empty());
  // Both events carry a sound change that adds 1, so 4 here would mean that only the broken part
  // had been skipped. "^^Size" climbs above the top of the town's key, and the second change of
  // "Short" lacks its operation and value.
  EXPECT_EQ(SizeOf("Ash"), 3);
  EXPECT_EQ(log.Count("is dropped"), 2);
}

TEST_F(ModelTree, AnEventDescribesItsTargetsAndChanges) {
  // Keeps what follows the last underscore. Without one, rfind gives npos, npos + 1 wraps to 0,
  // and the whole key stays.
  ModelFoot_Event::SetLocalizer([](const std::string& key) { return key.substr(key.rfind('_') + 1) + "!"; });
  LoadAsh(R"({"ModelFoot_Event": {"Name": "E", "ChangeLong": ["Completed", "Size", "Inc", 1],
      "TargetLong": ["Completed", "Size", ">=", 3], "TargetLong": ["Completed", "^Town<Elm>:Size", ">", 5]}})");
  RunFrames(1);
  const ModelFoot_Event& event = *town.Events().at(0);
  EXPECT_EQ(event.targetsForCompleted()[0].GetTargetText(), "[80ff80]Town!: Ash! Size >= 3[-]");
  // The color follows the target's state: Ash's 3 meets ">= 3", while Elm's 1 doesn't meet "> 5".
  EXPECT_EQ(event.targetsForCompleted()[1].GetTargetText(), "[ffff80]Town!: Elm! Size > 5[-]");
  EXPECT_EQ(event.changesLongForCompleted()[0].GetChangeText(), "Town!: Ash!");
}

}  // namespace
}  // namespace Kelvane::Vesk
