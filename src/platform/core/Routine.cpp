/*
 * Steps coroutines once a frame. Each co_await goes through an await_transform, which notes in the
 * promise what to wait for; Advance asks HasWaited whether that has come, and resumes the body if
 * so. A nested routine belongs to the promise of the one that awaits it and is advanced through
 * it. The stop flag is passed down the same way, so one flag halts the whole chain.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <new>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Kelvane {
namespace {

// Thirty frames of 1/30 s must add up to a second in spite of rounding.
constexpr double kTimeSlack = 1e-5;

// What the machine ran short of, not what the game got wrong: the program can't go on, and says so at its top.
bool IsShortage(const std::system_error& error) {
  const std::error_code code = error.code();
  // One example is the error std::async throws when no thread can be started.
  for (const auto shortage : {std::errc::not_enough_memory, std::errc::resource_unavailable_try_again,
                              std::errc::too_many_files_open, std::errc::too_many_files_open_in_system}) {
    if (code == shortage) return true;
  }
  return false;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  std::swap(_coroutine, other._coroutine);
  return *this;
}

Routine::~Routine() {
  if (_coroutine) _coroutine.destroy();
}

void Routine::Advance(const bool& stopped) {
  if (IsDone() || stopped) return;
  promise_type& promise = _coroutine.promise();
  promise._stopped = &stopped;
  // The flag is read again because the condition or the nested routine that HasWaited runs may
  // have set it.
  if (promise.HasWaited() && !stopped) _coroutine.resume();
}

bool Routine::promise_type::HasWaited() {
  if (_nested) {
    _nested->Advance(*_stopped);
    if (!_nested->IsDone()) return false;
    _nested.reset();
    // The outer routine goes on in the frame in which the nested one ends.
    return true;
  }
  if (Clock::Frame() < _wakeFrame || Clock::PreciseTime() < _wakeTime) return false;
  if (Clock::PreciseUnscaledTime() < _wakeUnscaledTime) return false;
  if (_condition && !_condition()) return false;
  _condition = nullptr;
  return true;
}

Routine::promise_type::Pause Routine::promise_type::await_transform(NextFrame /*wait*/) {
  _wakeFrame = Clock::Frame() + 1;
  return {false};
}

Routine::promise_type::Pause Routine::promise_type::await_transform(Seconds wait) {
  // A wait of 1 s begun at 5 s ends from 5.99999 s on. Even a wait of 0 lasts until the next
  // frame.
  _wakeTime = Clock::PreciseTime() + wait.seconds - kTimeSlack;
  return await_transform(NextFrame{});
}

Routine::promise_type::Pause Routine::promise_type::await_transform(UnscaledSeconds wait) {
  _wakeUnscaledTime = Clock::PreciseUnscaledTime() + wait.seconds - kTimeSlack;
  return await_transform(NextFrame{});
}

Routine::promise_type::Pause Routine::promise_type::await_transform(Until wait) {
  // A stopped routine must not skip the pause: only by suspending does it hand control back to
  // Advance, which then never resumes it.
  if (!*_stopped && wait._condition()) return {true};
  _condition = std::move(wait._condition);
  return await_transform(NextFrame{});
}

Routine::promise_type::Pause Routine::promise_type::await_transform(Routine nested) {
  _nested = std::make_unique<Routine>(std::move(nested));
  // The nested routine takes its first step here, so one that ends without waiting costs no frame.
  return {HasWaited() && !*_stopped};
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to sort it by type. What leaves this function comes out of resume; what is logged
    // ends this routine only, and one that awaits it goes on as after a normal end.
    throw;
  } catch (const Files::ReadFailure&) {
    throw;  // Nothing that the routine would have read can be done without: the start ends.
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::system_error& error) {
    if (IsShortage(error)) throw;
    Log::Error("A routine ended on an error: {}", error.what());
  } catch (const std::exception& error) {
    Log::Error("A routine ended on an error: {}", error.what());
  }
}

bool RoutineHandle::IsRunning() const {
  const auto state = _state.lock();
  return state && !state->stopped && !state->routine.IsDone();
}

void RoutineHandle::Stop() {
  // Only marked, because the caller may be the routine itself, whose frame can't be destroyed
  // while it runs.
  if (const auto state = _state.lock()) state->stopped = true;
  _state.reset();
}

}  // namespace Kelvane
