// Touches, the mouse and keys. A host feeds events in; each frame hands them out in order.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Delegate.h"
#include "platform/core/Math.h"

namespace Kelvane {

/// Escape is also the device's back key.
// clang-format off
enum class Key {
  Escape, Space, Return, Tab, Backspace, Minus, Equals, Left, Right, Up, Down, Home, End, LeftBracket, RightBracket,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

struct PointerEvent {
  /// A Move also comes for the mouse with no button down. Cancel ends a press without a release.
  enum class Phase { Down, Move, Up, Cancel, Wheel };

  static constexpr int kLeftButton = -1;
  static constexpr int kRightButton = -2;

  Phase phase = Phase::Move;
  /// A mouse button, or a finger from 0 up.
  int id = kLeftButton;
  /// In the display's pixels from its top left, y down.
  Vec2 position{};
  /// For Wheel: notches, positive away from the user.
  float scroll = 0.0f;
};

class Input {
 public:
  /// Called for each event at the start of the frame.
  static Multicast<const PointerEvent&>& OnPointer();

  /// Whether the key went down in this frame.
  static bool WasPressed(Key key);
  static bool IsHeld(Key key);

  /// For hosts: queues an event for the next frame.
  static void Feed(const PointerEvent& event);
  static void Feed(Key key, bool down);

 private:
  friend class World;
  static void BeginFrame();
};

}  // namespace Kelvane
