// The world's bookkeeping, shared by World, Object and Component and used by nobody else.
#pragma once

#include <mutex>

#include "platform/core/Immortal.h"
#include "platform/core/World.h"

namespace Kelvane {

struct World::State {
  struct Doom {
    Handle<Object> object;
    double time;
  };

  static State& Get() { return Immortal<State>(); }

  std::vector<std::unique_ptr<Object>> objects;
  std::vector<Object*> roots;

  /// Every created component by script order. New ones wait aside, so that a running phase sees a stable list.
  std::vector<Component*> components;
  std::vector<Component*> newComponents;
  bool hasUnstarted = false;

  std::vector<std::shared_ptr<RoutineHandle::State>> routines;
  std::vector<Doom> doomedObjects;
  std::vector<Handle<Component>> doomedComponents;

  std::mutex completionsMutex;
  std::vector<std::function<void()>> completions;
};

}  // namespace Kelvane
