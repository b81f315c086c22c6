// Real input events for tests, at points of the interface.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/ui/Probe.h"
#include "platform/ui/Root.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {

using Phase = PointerEvent::Phase;

/// Each event takes a frame.
inline void Pointer(Phase phase, Vec2 point, int id = PointerEvent::kLeftButton, float scroll = 0) {
  Input::Feed({phase, id, ui::Root::ToPixel(point), scroll});
  RunFrames();
}

inline void TapAt(Vec2 point, int id = PointerEvent::kLeftButton) {
  Pointer(Phase::Down, point, id);
  Pointer(Phase::Up, point, id);
}

inline void Tap(std::string_view objectName) {
  const ui::TapPoint point = ui::FindTapPoint(objectName);
  ASSERT_TRUE(point.pixel) << objectName << ": " << point.reason;
  TapAt(ui::Root::ToWorld(*point.pixel));
}

/// With `restFrames` the finger comes to a stop before it lifts.
inline void Drag(Vec2 from, Vec2 to, int restFrames = 0) {
  constexpr int kSteps = 5;
  Pointer(Phase::Down, from);
  for (int step = 1; step <= kSteps; ++step) Pointer(Phase::Move, Lerp(from, to, static_cast<float>(step) / kSteps));
  RunFrames(restFrames);
  Pointer(Phase::Up, to);
}

inline void Strike(Key key) {
  for (const bool down : {true, false}) {
    Input::Feed(key, down);
    RunFrames();
  }
}

}  // namespace Kelvane::Testing
