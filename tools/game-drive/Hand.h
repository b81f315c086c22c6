// A player's gestures as real input events, with the frames that they take.
#pragma once

#include "platform/core/Input.h"
#include "platform/window/HeadlessHost.h"

namespace Kelvane::Fenwar2 {

class Hand {
 public:
  explicit Hand(HeadlessHost& host) : _host(host) {}

  static int FramesOf(float seconds) { return RoundToInt(seconds / HeadlessHost::kStep); }

  void RunFrames(int count);
  void Wait(float seconds) { RunFrames(FramesOf(seconds)); }
  /// One frame that takes that long, as on a struggling machine.
  void RunSlowFrame(float seconds);
  void Tap(Vec2 pixel);
  void Drag(Vec2 from, Vec2 to);
  void Strike(Key key);

 private:
  void Touch(PointerEvent::Phase phase, Vec2 pixel);

  HeadlessHost& _host;
};

}  // namespace Kelvane::Fenwar2
