/*
 * Runs small coroutines on an actor and checks in which frame each step ran and what ends a
 * routine: its own end, a stop, an error or the loss of its owner. The routines note the frame
 * number in frames through Mark, RunFrames moves the clock, and the tests compare the list
 * afterwards.
 */
#include <gmock/gmock.h>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using testing::ElementsAre;
using Testing::RunFrames;

class Actor : public Component {
 public:
  Routine WaitInEveryWay() {
    Mark();
    co_await Seconds{0.0f};
    Mark();
    co_await Seconds{1.0f};
    Mark();
    co_await Until{[] { return true; }};
    co_await Routine();
    Mark();
    co_await Until{[] { return Clock::Frame() >= 40; }};
    Mark();
    co_await OneFrame();
    Mark();
  }

  Routine OneFrame() { co_await NextFrame{}; }

  Routine StopFromNested() {
    co_await NextFrame{};
    co_await StopAndGoOn();
    Mark();
  }

  Routine StopAndGoOn() {
    // Stops the outer routine while this nested one is running: the Mark below still happens, but
    // the caller's Mark after its co_await doesn't.
    running.Stop();
    Mark();
    co_return;
  }

  Routine Hold(std::shared_ptr<int> /*token*/) {
    for (;;) {
      co_await OneFrame();
      Mark();
    }
  }

  Routine Fail(std::exception_ptr failure) {
    // Waits first so that the error comes out in RunFrames and not in StartRoutine.
    co_await NextFrame{};
    std::rethrow_exception(failure);
  }

  void Mark() { frames.push_back(Clock::Frame()); }

  std::vector<std::uint64_t> frames;
  RoutineHandle running;
};

TEST(Routine, EachWaitEndsInItsFrame) {
  auto& actor = Object::Create("actor").Add<Actor>();
  const RoutineHandle routine = actor.StartRoutine(actor.WaitInEveryWay());
  RunFrames(50);
  // The first part runs inside StartRoutine, at frame 0. Zero seconds still cost a frame and one
  // second costs 30, but a condition that already holds and an empty routine cost none, hence 31
  // twice.
  EXPECT_THAT(actor.frames, ElementsAre(0, 1, 31, 31, 40, 41));
  EXPECT_FALSE(routine.IsRunning());
}

TEST(Routine, StoppedFromWithinItTakesNoFurtherStep) {
  auto& actor = Object::Create("actor").Add<Actor>();
  actor.running = actor.StartRoutine(actor.StopFromNested());
  RunFrames(3);
  EXPECT_THAT(actor.frames, ElementsAre(1));
}

TEST(Routine, EndsWithItsOwnerAndFreesWhatItHolds) {
  auto token = std::make_shared<int>();
  auto& actor = Object::Create("actor").Add<Actor>();
  actor.StartRoutine(actor.Hold(token));
  RunFrames(2);
  // One count is the test's own, the other the parameter copy that the suspended coroutine keeps.
  EXPECT_EQ(token.use_count(), 2);

  actor.Destroy();
  RunFrames(2);
  EXPECT_EQ(token.use_count(), 1);
}

// Most errors end only their routine, but nothing read without a file that failed for want of descriptors or memory
// can be trusted: that one ends the game.
TEST(Routine, AnErrorEndsTheRoutineButAFailedReadGoesOnUp) {
  auto& actor = Object::Create("actor").Add<Actor>();
  const Testing::LogCapture log;
  const RoutineHandle failed = actor.StartRoutine(actor.Fail(std::make_exception_ptr(std::runtime_error("lost"))));
  RunFrames(2);
  EXPECT_FALSE(failed.IsRunning());
  EXPECT_EQ(log.Count("A routine ended on an error: lost"), 1);

  const Files::ReadFailure failure("data/Hosts/Faction.json", std::make_error_code(std::errc::too_many_files_open));
  actor.StartRoutine(actor.Fail(std::make_exception_ptr(failure)));
  EXPECT_THROW(RunFrames(2), Files::ReadFailure);
}

}  // namespace
}  // namespace Kelvane
