/*
 * Collects what hosts feed in between frames and, when a frame begins, turns it into that frame's
 * presses and pointer calls, while held keys change at once.
 */
#include "platform/core/Input.h"

#include <bitset>
#include <utility>

#include "platform/core/Immortal.h"

namespace Kelvane {
namespace {

using Keys = std::bitset<static_cast<std::size_t>(Key::F12) + 1>;

struct InputState {
  Multicast<const PointerEvent&> onPointer;
  std::vector<PointerEvent> queuedPointers;
  Keys queuedPresses;
  Keys pressed;
  Keys held;
};

InputState& State() { return Immortal<InputState>(); }

}  // namespace

Multicast<const PointerEvent&>& Input::OnPointer() { return State().onPointer; }

bool Input::WasPressed(Key key) { return State().pressed[static_cast<std::size_t>(key)]; }

bool Input::IsHeld(Key key) { return State().held[static_cast<std::size_t>(key)]; }

void Input::Feed(const PointerEvent& event) { State().queuedPointers.push_back(event); }

void Input::Feed(Key key, bool down) {
  const auto index = static_cast<std::size_t>(key);
  // A repeat for a key already held is no new press. A press released before the next frame still
  // counts.
  if (down && !State().held[index]) State().queuedPresses.set(index);
  State().held[index] = down;
}

void Input::BeginFrame() {
  State().pressed = std::exchange(State().queuedPresses, {});
  // The queue is emptied before the handlers run, so an event that a handler feeds waits for the
  // next frame.
  for (const PointerEvent& event : std::exchange(State().queuedPointers, {})) State().onPointer(event);
}

}  // namespace Kelvane
