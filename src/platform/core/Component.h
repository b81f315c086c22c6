// Behaviour attached to an object, with the callbacks that the frame loop gives it.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Kelvane {

class Object;

/// A class's place among the callbacks of one frame: lower numbers first, equal ones in the order of creation.
struct ScriptOrder {
  constexpr explicit ScriptOrder(int place) : order(place) {}
  int order;
};

/// Made by Object::Add and owned by that object. Owner() is valid from OnCreate on, not in the constructor.
class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] Object& Owner() const { return *_owner; }

  [[nodiscard]] bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the tree: between OnEnable and OnDisable.
  [[nodiscard]] bool IsActiveAndEnabled() const { return _running; }

  /// Runs the routine's first step at once and one step a frame after that, until it ends, is stopped, or the object
  /// is deactivated or destroyed. On an inactive object nothing runs.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Removes this component from its object at the end of the frame.
  void Destroy();

  [[nodiscard]] virtual ScriptOrder Order() const { return ScriptOrder(0); }

 protected:
  /// Once, when the object is first active in the tree, even if this component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first OnFrame.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  /// After the routines: for animators, tweens and particles.
  virtual void OnAnimate() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisable() {}
  /// Only if OnCreate ran. Whatever is destroyed along with this component can still be reached.
  virtual void OnDestroy() {}
  /// The object, or one above it, has moved to another parent.
  virtual void OnParentChanged() {}

  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

 private:
  friend class Object;
  friend class World;

  void Refresh();
  void Retire();

  Object* _owner = nullptr;
  std::vector<RoutineHandle> _routines;
  bool _enabled = true;
  bool _created = false;
  bool _creating = false;
  bool _running = false;
  bool _started = false;
  bool _retired = false;
};

}  // namespace Kelvane
