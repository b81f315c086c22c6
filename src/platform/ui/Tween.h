// Small animations that need no animator.
#pragma once

#include <functional>

#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/graphics/Curve.h"

namespace Kelvane::ui {

/// The share of the remaining way that a spring of that strength covers in `seconds`, at any frame rate.
float SpringBlend(float strength, float seconds);

/// Feeds a value that runs from 0 to 1 to a function. It starts again whenever its object is activated.
class Tween final : public Component {
 public:
  enum class Repeat { Once, Loop, PingPong };

  Tween(float seconds, Ease ease, Repeat repeat, std::function<void(float)> apply);

  /// Before the start, in seconds; a negative one starts part of the way through.
  float delay = 0;
  Multicast<> onFinished;

  void Restart();
  bool IsFinished() const { return _finished; }

 protected:
  void OnEnable() override { Restart(); }
  void OnAnimate() override;

 private:
  void Apply();

  float _seconds;
  Ease _ease;
  Repeat _repeat;
  std::function<void(float)> _apply;
  float _elapsed = 0;
  bool _finished = false;
};

}  // namespace Kelvane::ui
