// Small components for dressing a scene: a flickering light, and markers.
#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"

/// Marks an object; it has no behaviour.
class Util_LayerSelector : public Kelvane::Component {};

namespace Kelvane {

/// Marks an object; it has no behaviour.
class VeskFPS : public Component {};

/// For an object that only helps to lay a scene out: it hides itself in the running game.
class VeskGhost : public Component {
 protected:
  void OnCreate() override { Owner().SetActive(false); }
};

namespace Vesk {

/// Lets the intensity of the light on its object wander between `min` and `max`.
class UtilLight_FractalIntensity : public Component {
 public:
  /// Has no effect: the pace is fixed.
  float speed = 5.0f;
  float min = 0.5f;
  float max = 1.5f;

 protected:
  void OnFirstFrame() override { _light = Owner().Get<Light>(); }
  void OnFrame() override;

 private:
  Handle<Light> _light;
};

}  // namespace Vesk
}  // namespace Kelvane
