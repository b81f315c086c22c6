// The time of the current frame, in seconds.
#pragma once

#include <cstdint>

namespace Kelvane {

class Clock {
 public:
  /// A longer frame counts as this long, so that a stall doesn't skip play.
  static constexpr float kLongestFrame = 1.0f / 3.0f;

  /// How fast game time runs, from the next frame on.
  static inline float timeScale = 1.0f;

  static float DeltaTime() { return _deltaTime; }
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
  /// Game time since the start.
  static float Time() { return static_cast<float>(_time); }
  static double PreciseTime() { return _time; }
  static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
  static double PreciseUnscaledTime() { return _unscaledTime; }
  /// How many frames have begun.
  static std::uint64_t Frame() { return _frame; }

 private:
  friend class World;

  static void BeginFrame(float elapsed) {
    _unscaledDeltaTime = elapsed < kLongestFrame ? elapsed : kLongestFrame;
    _deltaTime = _unscaledDeltaTime * timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frame;
  }

  static inline float _deltaTime = 0.0f;
  static inline float _unscaledDeltaTime = 0.0f;
  static inline double _time = 0.0;
  static inline double _unscaledTime = 0.0;
  static inline std::uint64_t _frame = 0;
};

}  // namespace Kelvane
