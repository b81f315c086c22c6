/*
 * Feeds each pointer or key event into Input and runs one frame on it, so that a press, its moves
 * and its release fall in separate frames. A gesture returns once its last frame has run.
 */
#include "Hand.h"

namespace Kelvane::Fenwar2 {
namespace {

using Phase = PointerEvent::Phase;

constexpr int kDragFrames = 10;

struct SlowHost final : FrameHost {
  float seconds = 0;

  float BeginFrame() override { return seconds; }
  void Draw() override {}
};

}  // namespace

void Hand::RunFrames(int count) {
  for (; count > 0; --count) Application::RunFrame(_host);
}

void Hand::RunSlowFrame(float seconds) {
  SlowHost host;
  host.seconds = seconds;
  Application::RunFrame(host);
}

void Hand::Tap(Vec2 pixel) {
  Touch(Phase::Down, pixel);
  Touch(Phase::Up, pixel);
}

void Hand::Drag(Vec2 from, Vec2 to) {
  Touch(Phase::Down, from);
  // Starts at 1, as the press already stands on `from`. Frame 5 is halfway, and frame 10 reaches
  // `to` before the release.
  for (int frame = 1; frame <= kDragFrames; ++frame) Touch(Phase::Move, Lerp(from, to, float(frame) / kDragFrames));
  Touch(Phase::Up, to);
}

void Hand::Strike(Key key) {
  for (const bool down : {true, false}) {
    Input::Feed(key, down);
    RunFrames(1);
  }
}

void Hand::Touch(Phase phase, Vec2 pixel) {
  Input::Feed({phase, PointerEvent::kLeftButton, pixel});
  RunFrames(1);
}

}  // namespace Kelvane::Fenwar2
