// The base of every component that shows something.
#pragma once

#include "platform/core/Component.h"

namespace Kelvane {

class Canvas;

/// Drawn, while it is active and enabled, by every camera that sees its object's layer: by depth, and within one
/// depth in the order of the tree, parents before children.
class Drawable : public Component {
 public:
  /// Greater depths are drawn later, on top.
  int depth = 0;
  /// Set by one that draws what lies below its object itself; cameras then leave all of that alone.
  bool drawsDescendants = false;

  /// Puts geometry on the canvas, in the object's local units.
  virtual void Draw(Canvas& canvas) = 0;
};

}  // namespace Kelvane
