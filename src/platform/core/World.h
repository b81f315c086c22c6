// All objects, and the order in which one frame runs their callbacks.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace Kelvane {

class World {
 public:
  /// Runs one frame of `elapsed` seconds: a due scene change, input, posted completions, first-frame and per-frame
  /// callbacks, routines, animation, after-frame callbacks, `draw`, and the destruction of what was marked.
  static void Step(float elapsed, const std::function<void()>& draw = {});

  /// Queues work for the main thread's next frame. The only operation here that other threads may call.
  static void Post(std::function<void()> completion);

  static const std::vector<Object*>& Roots();

  /// The first T on an active object.
  template <class T>
  static T* FindActive() {
    const auto isActive = [](const T& component) { return component.Owner().IsActiveInTree(); };
    for (const Object* root : Roots()) {
      if (T* match = root->FindInChildren<T>(isActive)) return match;
    }
    return nullptr;
  }

  /// The first active object of that name.
  static Object* FindActive(std::string_view name);

  /// Destroys at once every root that isn't kept across scenes. Never from inside a component's callback.
  static void DestroyScene();
  /// Destroys at once the scene and then all the rest. Never from inside a component's callback.
  static void DestroyAll();

 private:
  friend class Application;
  friend class Component;
  friend class Object;
  struct State;

  static void NotifyFocus(bool focused);
  static void NotifyPause(bool paused);
  static void NotifyQuit();

  template <class Callback>
  static void ForEachCreated(const Callback& callback);
  static void AdmitNewComponents();
  static void RunCompletions();
  static void RunFirstFrames();
  static void RunPhase(void (Component::*callback)());
  static void RunRoutines();
  static void DestroyMarked();
  static void DestroyNow(const std::vector<Object*>& objects, const std::vector<Component*>& components);
  static void MarkDead(Object& object);
  static void FreeRetired(const std::vector<Component*>& looseComponents);
};

}  // namespace Kelvane
