// The top of an interface: it scales, places and draws the widgets below it and hands them their touches.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Input.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Drawable.h"
#include "platform/ui/Widget.h"

namespace Kelvane::ui {

class TouchRouter;

/// A scene has one root, at the world's origin. One world unit is one interface unit, y is up, and the origin is the
/// middle of the display. Particles, sprites and meshes below the root are drawn, faded and clipped like widgets.
class Root final : public Drawable {
 public:
  static constexpr float kHeight = 720;
  /// A narrower display shows more height instead.
  static constexpr float kLeastWidth = 1120;
  /// The object layer that only the interface's camera sees.
  static constexpr int kLayer = 5;

  /// A visible widget, with the part of the world that its clipping parents leave to it.
  struct Shown {
    Widget* widget;
    Rect clip;
  };

  /// The design size: the height shown, and the most width. A wider display shows a little less height.
  int manualHeight = static_cast<int>(kHeight);
  int manualWidth = 1680;

  /// The root that has been running longest, or null.
  static Root* First();

  /// Adds a child with a root and its camera, which draws over all other cameras. Returns that child.
  static Object& Create(Object& parent);

  /// For a camera whose units are to be the interface's.
  static ViewFit Fit();
  /// The display in interface units.
  static Vec2 DisplaySize();
  /// The room that widgets are laid out in: all of the display, but for black bars where that is very wide or tall.
  static Vec2 Size();
  static float PixelsPerUnit();
  static Vec2 ToWorld(Vec2 pixel);
  static Vec2 ToPixel(Vec2 world);

  Root();
  ~Root() override;

  /// Back to front.
  std::vector<Shown> ShownWidgets() const;
  /// The topmost widget that catches a touch at that point of the world.
  Widget* WidgetAt(Vec2 point) const;

  void Draw(Canvas& canvas) override;
  /// Widgets are placed after everybody else has had a say.
  ScriptOrder Order() const override { return ScriptOrder(10000); }

 protected:
  void OnEnable() override;
  void OnAfterFrame() override;
  void OnDisable() override;

 private:
  void OnPointer(const PointerEvent& event);

  std::unique_ptr<TouchRouter> _touches;
};

}  // namespace Kelvane::ui
