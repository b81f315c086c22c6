/*
 * Adds up unscaled frame time and feeds the eased progress to the function. Restart applies the
 * first value at once, and onFinished follows the last one.
 */
#include "platform/ui/Tween.h"

#include "platform/core/Clock.h"

namespace Kelvane::ui {

// Two steps of half the time leave the same rest as one whole step, since the exponentials
// multiply.
float SpringBlend(float strength, float seconds) { return 1 - std::exp(-strength * seconds); }

Tween::Tween(float seconds, Ease ease, Repeat repeat, std::function<void(float)> apply)
    : _seconds(seconds), _ease(ease), _repeat(repeat), _apply(std::move(apply)) {}

void Tween::Restart() {
  _elapsed = 0;
  _finished = false;
  Apply();
}

void Tween::OnAnimate() {
  if (_finished) return;
  _elapsed += Clock::UnscaledDeltaTime();
  Apply();
  _finished = _repeat == Repeat::Once && _elapsed - delay >= _seconds;
  if (_finished) onFinished();
}

void Tween::Apply() {
  const float runs = _seconds > 0 ? std::max(0.0f, _elapsed - delay) / _seconds : 1;
  // PingPong folds every second run back: 1.25 runs give 0.75.
  const float t = _repeat == Repeat::Once   ? std::min(runs, 1.0f)
                  : _repeat == Repeat::Loop ? std::fmod(runs, 1.0f)
                                            : 1 - std::abs(std::fmod(runs, 2.0f) - 1);
  _apply(Eased(_ease, t));
}

}  // namespace Kelvane::ui
