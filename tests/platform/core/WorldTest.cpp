/*
 * Checks the order in which the world calls its components, how time, transforms, destruction and
 * scenes behave, and how the program ends on signals. Witness components write their callbacks
 * into the shared list heard, where input handlers, posted work and drawing add their own words. A
 * test reads it through Heard, which also empties it, so that a check sees just what came since
 * the last one. The signal cases that may never return run in a child process and are judged by
 * how that process ended.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Testing::RunFrames;

std::vector<std::string> heard;

// Called for its effect alone, this drops what the setup of a test has said.
std::vector<std::string> Heard() { return std::exchange(heard, {}); }

class Witness : public Component {
 public:
  explicit Witness(int order = 0) : _order(order) {}
  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(_order); }

  std::function<void()> onDestroy;

 protected:
  void OnCreate() override { Say("create"); }
  void OnEnable() override { Say("enable"); }
  void OnFirstFrame() override { Say("first"); }
  void OnFrame() override { Say("frame"); }
  void OnAfterFrame() override { Say("after"); }
  void OnDisable() override { Say("disable"); }
  void OnFocus(bool /*focused*/) override { Say("focus"); }
  void OnPause(bool /*paused*/) override { Say("pause"); }
  void OnQuit() override { Say("quit"); }
  void OnDestroy() override {
    Say("destroy");
    // Lets a test look at handles and destroy more objects while a destruction is under way.
    if (onDestroy) onDestroy();
  }

 private:
  void Say(std::string_view what) { heard.push_back(Owner().name + ' ' + std::string(what)); }

  int _order;
};

Routine SayEachFrame() {
  for (;;) {
    // Waits before speaking, so that starting the routine adds nothing to the list.
    co_await NextFrame{};
    heard.emplace_back("routine");
  }
}

TEST(World, AFrameRunsItsPhasesInOrderAndEachPhaseByScriptOrder) {
  Object::Create("late").Add<Witness>(1000).StartRoutine(SayEachFrame());
  Object::Create("early").Add<Witness>(-1000);
  Input::OnPointer() += [](const PointerEvent& /*event*/) { heard.emplace_back("input"); };
  Input::Feed(PointerEvent{});
  // Joined before the step, so the work is surely queued by then. It comes from another thread,
  // yet runs within the frame, after the input.
  std::thread([] { World::Post([] { heard.emplace_back("posted"); }); }).join();
  Heard();

  World::Step(0.1f, [] { heard.emplace_back("draw"); });

  // The object made first has the higher order number and so comes second in each phase. Routines
  // resume between the frame and after-frame callbacks.
  EXPECT_THAT(Heard(), ElementsAre("input", "posted", "early first", "late first", "early frame", "late frame",
                                   "routine", "early after", "late after", "draw"));
}

TEST(World, CallbacksWaitForActivationAndFollowIt) {
  Object& parent = Object::Create("parent", false);
  auto& child = parent.CreateChild("child").Add<Witness>();
  parent.Add<Witness>().SetEnabled(false);
  RunFrames();
  EXPECT_THAT(Heard(), IsEmpty());

  parent.SetActive(true);
  // A disabled component still gets its create call, but no enable.
  EXPECT_THAT(Heard(), ElementsAre("parent create", "child create", "child enable"));

  const RoutineHandle routine = child.StartRoutine(SayEachFrame());
  parent.SetActive(false);
  RunFrames();
  EXPECT_THAT(Heard(), ElementsAre("child disable"));
  EXPECT_FALSE(routine.IsRunning());

  // Away from its inactive parent the child becomes active again. Its first-frame call comes now,
  // as no frame ran while it was active before; create isn't repeated, and the ended routine stays
  // silent.
  child.Owner().SetParent(nullptr);
  RunFrames();
  EXPECT_THAT(Heard(), ElementsAre("child enable", "child first", "child frame", "child after"));
}

TEST(World, DestructionWaitsForTheFramesEndAndEmptiesHandles) {
  const Handle<Object> parent = Object::Create("parent");
  const Handle<Witness> child = parent->CreateChild("child").Add<Witness>();
  const Handle<Object> other = Object::Create("other");
  const Handle<Object> delayed = Object::Create("delayed");
  bool reachedChild = false;
  parent->Add<Witness>().onDestroy = [&] {
    // The child goes in the same frame, but must still be reachable from its parent's callback. An
    // object destroyed from in here goes in this frame too.
    reachedChild = child != nullptr;
    other->Destroy();
  };

  // The child's end is asked for in four overlapping calls, yet must be told once.
  child->Destroy();
  child->Owner().Destroy();
  parent->Destroy();
  parent->Destroy();
  delayed->Destroy(0.5f);
  EXPECT_TRUE(parent && child);
  RunFrames();

  EXPECT_TRUE(reachedChild);
  EXPECT_FALSE(parent || child || other);
  EXPECT_EQ(std::ranges::count(Heard(), "child destroy"), 1);
  EXPECT_THAT(World::Roots(), ElementsAre(delayed.Get()));
  Testing::RunSeconds(0.5f);
  EXPECT_FALSE(delayed);
}

TEST(World, TransformsComposeAndFollowAMovedAncestor) {
  Object& parent = Object::Create("parent");
  Object& leaf = parent.CreateChild("child").CreateChild("leaf");
  leaf.SetLocalPosition(Vec2(1, 0));
  EXPECT_EQ(leaf.WorldPosition(), Vec3(1, 0, 0));

  parent.SetLocalPosition(Vec2(10, 0));
  parent.SetLocalAngle(90);
  parent.SetLocalScale(2);
  // The leaf's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved to (10, 2).
  // The tolerance allows for rounding in the rotation.
  EXPECT_LT(glm::distance(leaf.WorldPosition(), Vec3(10, 2, 0)), 1e-5f);
  EXPECT_LT(glm::distance(parent.ToLocal({10, 2, 0}), Vec3(1, 0, 0)), 1e-5f);

  // An object can't hang below its own descendant: the call leaves it a root instead of closing a
  // loop.
  parent.SetParent(&leaf);
  EXPECT_EQ(parent.Parent(), nullptr);
}

TEST(World, TimeIsCappedAndScaled) {
  Clock::timeScale = 0.5f;
  World::Step(10.0f);
  // Ten seconds count as a third of one, which the scale of 0.5 then halves to a sixth.
  EXPECT_FLOAT_EQ(Clock::UnscaledTime(), 1.0f / 3);
  EXPECT_FLOAT_EQ(Clock::Time(), 1.0f / 6);
}

TEST(Application, StandsStillWhilePausedAndEndsThroughTheQuitCallbacks) {
  struct Host : FrameHost {
    float BeginFrame() override {
      Application::SetFocused(false);
      Application::SetPaused(true);
      // The first frame shows that a paused program neither steps nor draws, the second asks for
      // the end. Both set the same state, yet focus and pause are heard once, since the second
      // time changes nothing.
      if (++frames == 2) std::raise(SIGTERM);
      return 0.1f;
    }
    void Draw() override { heard.emplace_back("draw"); }
    int frames = 0;
  } host;
  Object& kept = Object::Create("a");
  // Even an object that outlives scenes must hear the quit and be destroyed when the run ends.
  kept.KeepAcrossScenes();
  kept.Add<Witness>();
  Heard();

  Application::QuitOnSignals();
  Application::Run(host);

  EXPECT_THAT(Heard(), ElementsAre("a focus", "a pause", "a quit", "a disable", "a destroy"));
}

// A start, or a frame, that never comes to an end can't keep the program from ending once it is told to; a save that
// has begun is finished first, and a signal that the quit didn't ask for keeps its meaning.
TEST(Application, ASignalEndsTheProgramAtAnyMomentButInASave) {
  struct Quitting : FrameHost {
    float BeginFrame() override { return 0.1f; }
    void Draw() override {}
  };
  // Static, like the two below, because the cases are plain function pointers, whose lambdas can
  // capture nothing.
  static const std::filesystem::path saved = Testing::ScratchFolder() / "saved";
  // Each case says when it is where the signals must find it, so that none can come early.
  static int readyWriter = -1;
  static constexpr auto kReady = [] { ASSERT_EQ(::write(readyWriter, "!", 1), 1); };
  const struct {
    const char* name;
    int signal;
    int signals;
    void (*go_on)();
    int endingSignal;  // 0 for an exit of its own
  } cases[] = {
      {"a start that never ends", SIGTERM, 1,
       [] {
         kReady();
         for (;;) ::pause();
       },
       SIGTERM},
      {"a frame that never ends, told twice", SIGTERM, 2,
       [] {
         kReady();
         for (;;) ::pause();
       },
       SIGTERM},
      {"a save under way when told twice", SIGTERM, 2,
       [] {
         {
           const Application::Unbroken save;
           kReady();
           // Longer than the one second of grace set below, so that the grace would run out in the
           // middle of the save.
           std::this_thread::sleep_for(std::chrono::milliseconds(1500));
           std::ofstream(saved) << "whole";
         }
         for (;;) ::pause();
       },
       SIGTERM},
      {"a loop that takes the quit", SIGTERM, 1,
       [] {
         Quitting host;
         kReady();
         Application::Run(host);
       },
       0},
      {"an alarm that nobody set", SIGALRM, 1,
       [] {
         kReady();
         for (;;) ::pause();
       },
       SIGALRM},
  };
  // Set before the child starts, so that it applies there, and short enough for the cases to end
  // well within their ten seconds.
  Application::quitGraceSeconds = 1;
  for (const auto& [name, signal, signals, go_on, endingSignal] : cases) {
    SCOPED_TRACE(name);
    // A file left by an earlier case would spoil the check at the end of this one.
    std::filesystem::remove(saved);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    readyWriter = ready[1];
    const pid_t child = Testing::StartEarlierRun([&] {
      Application::QuitOnSignals();
      go_on();
    });
    char mark = 0;
    // Blocks until the child has written its byte, by when it has called QuitOnSignals and reached
    // the moment under test.
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    for (int sent = 0; sent < signals; ++sent) ::kill(child, signal);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // Polls instead of blocking, so that a child that never ends fails the test rather than
    // hanging it.
    while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the loop has already reaped the child, this call returns -1 and leaves status as it was;
    // 0 means that the child still runs.
    if (::waitpid(child, &status, WNOHANG) == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the program was still running 10 s after it was told to end";
      continue;
    }
    if (endingSignal != 0) {
      // The child must die from the signal itself, not exit with a code, so that its parent can
      // tell what ended it.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == endingSignal) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(std::filesystem::exists(saved), std::string_view(name).starts_with("a save")) << "the save is whole";
  }
}

// As nohup starts a program, so that the hangup of its terminal leaves it running: the other signals are still heard.
TEST(Application, ASignalThatTheProgramWasStartedToIgnoreStaysIgnored) {
  Testing::EarlierRun([] {
    // Must come before TakeSurroundings, which has to find the hangup already ignored and leave it
    // so.
    std::signal(SIGHUP, SIG_IGN);
    Application::TakeSurroundings();
    std::raise(SIGHUP);
    EXPECT_FALSE(Application::IsQuitRequested());
    std::raise(SIGTERM);
    EXPECT_TRUE(Application::IsQuitRequested());
    ::alarm(0);
  });
}

// A closed one would be the next file that the program opens, and what it prints would land in a save. Yet it stays
// closed to its users: what is printed there is lost, which must not pass for written, and nothing is read from it.
TEST(Application, StandardStreamsLeftClosedTakeNoFileOfTheProgram) {
  const std::filesystem::path save = Testing::ScratchFolder() / "save";
  Testing::EarlierRun([&] {
    // A new file gets the lowest free number, so if 0 to 2 stayed free, the save would become
    // descriptor 0.
    for (const int stream : {0, 1, 2}) ::close(stream);
    Application::TakeSurroundings();
    const FileDescriptor file(::open(save.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600));
    std::fputs("printed\n", stdout);
    std::fputs("logged\n", stderr);
    // Text for stdout may wait in its buffer until here, so its error flag means nothing earlier.
    std::fflush(nullptr);
    EXPECT_TRUE(std::ferror(stdout) && std::ferror(stderr));
    char byte = 0;
    EXPECT_EQ(::read(0, &byte, 1), -1);
    // The number is taken, yet reading from it fails just as on a closed descriptor.
    EXPECT_EQ(errno, EBADF);
    EXPECT_GT(file.Get(), 2);
  });
  EXPECT_EQ(std::filesystem::file_size(save), 0u);
}

TEST(Scenes, AHeldBackSceneReplacesTheOldOneOnlyWhenAllowed) {
  Scenes::Register({"one", [](Object& root) { root.Add<Witness>(); }});
  Scenes::Register({"two", [](Object& root) { root.Add<Witness>(); }});
  ASSERT_TRUE(Scenes::Open("one"));
  const Handle<Object> kept = Object::Create("kept");
  kept->KeepAcrossScenes();

  const auto load = Scenes::LoadAsync("two");
  // Set before a frame runs, so the load gets to kReady and waits there with the old scene still
  // active.
  load->allowActivation = false;
  RunFrames(3);
  EXPECT_EQ(load->Progress(), SceneOperation::kReady);
  EXPECT_EQ(Scenes::ActiveName(), "one");
  Heard();

  load->allowActivation = true;
  RunFrames();
  // One frame does the whole change: the old scene is destroyed before the new one is created, and
  // the new one still gets all its callbacks of that frame.
  EXPECT_THAT(Heard(), ElementsAre("one disable", "one destroy", "two create", "two enable", "two first", "two frame",
                                   "two after"));
  EXPECT_TRUE(load->IsDone() && kept);
  EXPECT_EQ(Scenes::LoadAsync("three"), nullptr);
}

}  // namespace
}  // namespace Kelvane
