// Follows each finger and mouse button from press to release, and tells the widgets concerned.
#pragma once

#include <map>

#include "platform/ui/Touch.h"

namespace Kelvane::ui {

class Root;

class TouchRouter {
 public:
  explicit TouchRouter(const Root& root) : _root(root) {}

  void Route(const PointerEvent& event);

 private:
  struct Press {
    Handle<Object> object;
    Vec2 start{};
    // Where the last reported delta ended; the start until the touch has moved far.
    Vec2 last{};
    bool movedFar = false;
    // Set if a target took the drag, which rules out a click; `movedFar` alone doesn't.
    bool dragged = false;
    Handle<TouchTarget> dragTarget;
    Handle<Object> draggedOver;
  };

  void Begin(Touch& touch);
  void Move(Press& press, Touch& touch);
  void End(Touch& touch, bool released);
  void Click(Object& object, const Touch& touch);
  void Hover(Object* object);
  void Wheel(const Touch& touch, float notches);
  Object* ObjectAt(Vec2 point) const;

  // Must outlive the router.
  const Root& _root;
  // By pointer id, from press to release or cancel.
  std::map<int, Press> _presses;
  Handle<Object> _hovered;
  // The object is empty after a double click.
  struct {
    Handle<Object> object;
    Touch touch;
    double time = 0;
  } _lastClick;
};

}  // namespace Kelvane::ui
