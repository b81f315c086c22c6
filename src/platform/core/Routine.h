// Frame-stepped routines, as coroutines.
//
//     Routine Splash::HideLater() {
//       co_await Seconds{3.0f};
//       co_await Until{[this] { return IsReady(); }};
//       co_await FadeOut();  // another routine
//     }
//
// Component::StartRoutine runs one. A routine outlives the call that made it, so it takes its arguments by value and
// is never a capturing lambda. A lambda inside a co_await expression captures only `this`, numbers and references:
// GCC 12 destroys anything else twice.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Kelvane {

/// Waits until the next frame.
struct NextFrame {};

/// Waits that much game time, and at least until the next frame.
struct Seconds {
  float seconds;
};

/// The same, whatever the time scale.
struct UnscaledSeconds {
  float seconds;
};

/// Waits until the condition holds, asking once a frame; doesn't wait at all when it already does.
class Until {
 public:
  explicit Until(std::function<bool()> condition) : _condition(std::move(condition)) {}

 private:
  friend class Routine;
  std::function<bool()> _condition;
};

class [[nodiscard]] Routine {
 public:
  class promise_type;

  /// A routine that ends at once.
  Routine() = default;
  Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  [[nodiscard]] bool IsDone() const { return !_coroutine || _coroutine.done(); }

  /// Runs the next step if what the routine waits for has come. Once `stopped` is set, no further step begins.
  void Advance(const bool& stopped);

  class promise_type {
    struct Pause {
      bool skip;
      [[nodiscard]] bool await_ready() const noexcept { return skip; }
      void await_suspend(std::coroutine_handle<> /*self*/) const noexcept {}
      void await_resume() const noexcept {}
    };

   public:
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Pause await_transform(NextFrame /*wait*/);
    Pause await_transform(Seconds wait);
    Pause await_transform(UnscaledSeconds wait);
    Pause await_transform(Until wait);
    Pause await_transform(Routine nested);

   private:
    friend class Routine;

    bool HasWaited();

    const bool* _stopped = nullptr;
    std::uint64_t _wakeFrame = 0;
    double _wakeTime = 0.0;
    double _wakeUnscaledTime = 0.0;
    std::function<bool()> _condition;
    std::unique_ptr<Routine> _nested;
  };

 private:
  explicit Routine(std::coroutine_handle<promise_type> coroutine) : _coroutine(coroutine) {}

  std::coroutine_handle<promise_type> _coroutine;
};

/// A started routine. Dropping the handle doesn't stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  [[nodiscard]] bool IsRunning() const;

  /// Allowed from anywhere. From inside the routine, it ends at its next wait.
  void Stop();

 private:
  friend class Component;
  friend class World;

  struct State {
    Routine routine;
    bool stopped = false;
  };

  explicit RoutineHandle(const std::shared_ptr<State>& state) : _state(state) {}

  std::weak_ptr<State> _state;
};

}  // namespace Kelvane
