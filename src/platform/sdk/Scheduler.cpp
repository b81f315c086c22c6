/*
 * Delays work by posting a check to the World again and again until its time has come.
 */
#include "platform/sdk/Scheduler.h"

#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace Kelvane::sdk {
namespace {

void RunAt(double time, const Delegate<>& work) {
  World::Post([time, work] {
    // The delegate turns empty when its scheduler goes, which ends the chain of posts.
    if (work) Clock::PreciseUnscaledTime() >= time ? work() : RunAt(time, work);
  });
}

}  // namespace

void Scheduler::After(float seconds, std::function<void()> work) {
  RunAt(Clock::PreciseUnscaledTime() + seconds, {this, std::move(work)});
}

}  // namespace Kelvane::sdk
