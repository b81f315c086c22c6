/*
 * Turns a component's own flag and its object's activity into paired callbacks. Refresh compares
 * the state they ask for with _running and calls back only on a difference, while Retire ends
 * everything once and makes later refreshes and routine starts do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/WorldState.h"

namespace Kelvane {

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_created) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (_retired) return {};
  if (!_owner->IsActiveInTree()) {
    Log::Warning("A routine can't start on the inactive object \"{}\"", _owner->name);
    return {};
  }
  const auto state = std::make_shared<RoutineHandle::State>(std::move(routine));
  RoutineHandle handle(state);
  std::erase_if(_routines, [](const RoutineHandle& each) { return !each.IsRunning(); });
  _routines.push_back(handle);

  // The handle is already in _routines, so a StopAllRoutines during this first step reaches it
  // too.
  state->routine.Advance(state->stopped);
  if (handle.IsRunning()) World::State::Get().routines.push_back(state);
  return handle;
}

void Component::StopAllRoutines() {
  for (RoutineHandle& routine : _routines) routine.Stop();
  _routines.clear();
}

void Component::Destroy() { World::State::Get().doomedComponents.emplace_back(this); }

// Gives whichever callbacks bring the component in line with its own flag and its object's.
void Component::Refresh() {
  // A SetEnabled(false) inside OnCreate returns here; the outer call then reads the new flag, so
  // OnEnable isn't given.
  if (_retired || _creating) return;
  if (!_created && _owner->IsActiveInTree()) {
    _created = true;
    World::State::Get().newComponents.push_back(this);
    _creating = true;
    OnCreate();
    _creating = false;
  }
  // An inactive object stops them, but disabling the component alone doesn't.
  if (!_owner->IsActiveInTree()) StopAllRoutines();

  const bool running = _enabled && _owner->IsActiveInTree();
  if (running == _running) return;
  _running = running;
  if (running) {
    World::State::Get().hasUnstarted |= !_started;
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::Retire() {
  if (std::exchange(_retired, true)) return;
  StopAllRoutines();
  if (std::exchange(_running, false)) OnDisable();
  if (_created) OnDestroy();
}

}  // namespace Kelvane
