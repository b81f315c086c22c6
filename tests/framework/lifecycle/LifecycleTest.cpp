/*
 * Takes framework objects through their lives and checks which hooks run, in what order and in
 * which frame. The recording classes append a word per hook to one shared string, so a whole life
 * reads as a line such as "load init bind ". A test creates objects, lets frames pass with
 * RunFrames and compares that string, so the number of frames run before a check is part of what
 * is tested. The later tests follow singletons across a scene's end, scene requests through the
 * log, and messages to their receivers.
 */
#include <gmock/gmock.h>

#include "framework/lifecycle/Context.h"
#include "framework/lifecycle/Controller.h"
#include "framework/lifecycle/Item.h"
#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/messaging/Command.h"
#include "framework/messaging/Signaller.h"
#include "framework/model/ModelItem.h"
#include "platform/core/Scenes.h"
#include "tests/support/Support.h"

namespace Kelvane::Vesk {
namespace {

using Testing::RunFrames;

// Compared whole, so a test needs it empty at its start and any extra hook call fails the
// comparison.
std::string hooks;

template <class Base>
class Recording : public Base {
  void OnLoad() override { hooks += "load "; }
  void OnBind() override { hooks += "bind "; }
  void OnUnbind() override { hooks += "unbind "; }
  void OnDeinit() override { hooks += "deinit "; }
  void OnUnload() override { hooks += "unload "; }
};

class Manager : public Recording<VeskSingleton<Manager>> {};

class SlowScreen : public Recording<Controller> {
  // Three waits keep the init running through three frames; it ends in the fourth, and only then
  // can the controller bind.
  Routine OnInit() override {
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame{};
  }
};

class SceneContext : public Recording<Context<SceneContext>> {
  void OnInit() override { hooks += "init "; }
  void UpdateInput() override { hooks += "input "; }
};

TEST(Lifecycle, AContextRunsEveryHookInOrder) {
  Object& object = Object::Create("context");
  object.Add<SceneContext>();
  // Destroy is called before RunFrames, yet the full sequence is expected, "input " included.
  object.Destroy();
  RunFrames();
  EXPECT_EQ(hooks, "load init bind input unbind deinit unload ");
}

TEST(Lifecycle, AControllerBindsAfterItsInitAndUndoesOnlyWhatItDid) {
  auto& finished = Object::Create("finished").Add<SlowScreen>();
  auto& interrupted = Object::Create("interrupted").Add<SlowScreen>();
  interrupted.Destroy();
  RunFrames(3);
  // The interrupted screen gets "unload " but neither "unbind " nor "deinit ", since its init
  // never finished and it never bound. The other is still waiting, so there is no "bind " yet.
  EXPECT_EQ(hooks, "load load unload ");
  RunFrames();
  EXPECT_TRUE(finished.IsBinded);
}

struct ModelHead_Chapter : ModelHead<ModelHead_Chapter> {};
struct ModelFoot_Page : ModelFoot<ModelFoot_Page> {};

template <class Base>
class Row : public Base {
  // The base runs first in both hooks, because it changes the owner's name: "fill" then shows the
  // record's name, and "clear" shows the name left after the record is let go, "Undefine".
  void OnLoad() override {
    Base::OnLoad();
    hooks += "fill " + this->Owner().name + " ";
  }
  void OnUnload() override {
    Base::OnUnload();
    hooks += "clear " + this->Owner().name + " ";
  }
};

template <class Record>
std::shared_ptr<Record> Named(const std::string& name) {
  auto record = std::make_shared<Record>();
  // For "One" this builds {"Name": "One"}. The name goes in unescaped, so it must hold no quote or
  // backslash.
  record->FromJSON(R"({"Name": ")" + name + R"("})");
  return record;
}

TEST(Row, BindsAtItsFirstFrameAndClearsOnceWhicheverOfItAndItsRecordGoesFirst) {
  const auto chapter = Named<ModelHead_Chapter>("One");
  auto& head = Object::Create("head").Add<Row<ItemHead<ModelHead_Chapter>>>();
  auto& foot = Object::Create("foot").Add<Row<ItemFoot<ModelFoot_Page>>>();
  auto& empty = Object::Create("empty").Add<Row<ItemFoot<ModelFoot_Page>>>();
  head.Load(chapter);
  foot.Load(Named<ModelFoot_Page>("Two"));  // The row is this record's only owner.
  EXPECT_EQ(head.Owner().name, "head");
  EXPECT_EQ(foot.Owner().name, "Two");
  // Load has already renamed the foot's object, but the rows' OnLoad waits for the first frame.
  EXPECT_EQ(hooks, "");

  RunFrames();
  // The exchange empties the string as it is read, so the next check sees only what came after.
  // The row without a record adds nothing and stays unbound.
  EXPECT_EQ(std::exchange(hooks, {}), "fill One fill Two ");
  EXPECT_FALSE(empty.IsBinded);

  // The record goes first here: its row is cleared at once, without a frame, and loses its model
  // but stays bound.
  chapter->Unload();
  EXPECT_EQ(std::exchange(hooks, {}), "clear Undefine ");
  EXPECT_FALSE(head.Model());
  EXPECT_TRUE(head.IsBinded);

  World::DestroyScene();
  EXPECT_EQ(hooks, "clear Undefine ") << "only the row that still had its record";
}

TEST(Singleton, AnAdoptedOneEndsWithItsSceneAndACreatedOneLasts) {
  const Handle<Manager> placed = Object::Create("placed").Add<Manager>();
  // Instance adopts the component already placed in the scene instead of making another.
  EXPECT_EQ(&Manager::Instance(), placed.Get());
  World::DestroyScene();
  EXPECT_FALSE(placed);

  // The placed one is gone, so this call creates one, loaded before any frame runs. A handle is
  // kept rather than a reference because it can be asked whether its object still exists.
  const Handle<Manager> created = Manager::Instance();
  EXPECT_TRUE(created->IsLoaded);
  World::DestroyScene();
  EXPECT_EQ(&Manager::Instance(), created.Get());
}

TEST(SceneLoader, IgnoresASecondRequestAndLogsEachChangeOnce) {
  for (const char* name : {"Entry", "First", "Second"}) Scenes::Register({name});
  Scenes::Open("Entry");
  auto& loader = Manager_Scenes::Instance();
  EXPECT_EQ(loader.Owner().name, "Kelvane.Vesk.Manager_Scenes");
  RunFrames();
  // Capture starts once the entry scene is open and the loader has had a frame, so only the
  // requested changes are logged in it.
  const Testing::LogCapture log;

  loader.LoadScene("First");
  // Asked for while "First" is still pending, so it is dropped, not queued: three frames later
  // "First" is active and no line mentions "Second".
  loader.LoadScene("Second");
  RunFrames(3);
  EXPECT_EQ(Scenes::ActiveName(), "First");
  loader.UnloadScene("First");
  RunFrames(3);

  using testing::StartsWith;
  EXPECT_THAT(log.Lines(), testing::ElementsAre(StartsWith("Unload Entry "), StartsWith("Load First "),
                                                StartsWith("Unload First ")));
}

TEST(Messaging, ACommandIsMadeOnceAndASignallerHearsItselfFirst) {
  struct Greet : Command<Greet> {
    // Instance must already return this very object while its hook runs. The second Create adds no
    // further word.
    void OnInstantiate() override { hooks += &Instance() == this ? "made " : "other "; }
  };
  struct Scroll : Signaller<Scroll, float> {
    void OnDispatch(float /*amount*/) override { hooks += "self "; }
  };

  Greet::Instance().Create();
  Greet::Instance().Create();
  Scroll::Instance().AddListener([](float /*amount*/) { hooks += "listener "; });
  // Instantiate has to give the object the listener was added to, or "listener " would be absent
  // from the string.
  Scroll::Instantiate().Dispatch(1.0f);

  EXPECT_EQ(hooks, "made self listener ");
}

}  // namespace
}  // namespace Kelvane::Vesk
