// A flat view of the world, drawn to the display or into a texture.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Math.h"
#include "platform/graphics/Texture.h"

namespace Kelvane {

/// How much of the world a picture shows: `height` units, unless its width would then leave the limits.
struct ViewFit {
  float height = 720.0f;
  float minWidth = 0.0f;
  float maxWidth = 1e9f;
  /// Holds over `maxWidth`.
  float minHeight = 0.0f;

  [[nodiscard]] Vec2 SizeAt(float aspect) const;
};

/// Looks at its object's position. Active and enabled cameras draw in the order of their depths.
class Camera : public Component {
 public:
  enum class Clear { Color, None };

  static constexpr std::uint32_t kAllLayers = ~0U;
  static constexpr std::uint32_t MaskOf(int layer) { return 1U << layer; }

  int depth = 0;
  /// A bit for each object layer that the camera draws.
  std::uint32_t cullingMask = kAllLayers;
  Clear clear = Clear::Color;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  ViewFit fit;
  /// Multiplies what `fit` shows.
  float orthographicSize = 1.0f;
  /// Null for the display.
  std::shared_ptr<Texture> target;

  Multicast<> onBeforeRender;
  Multicast<> onAfterRender;

  /// The running cameras in drawing order.
  static std::vector<Camera*> All();

  [[nodiscard]] Vec2 PixelSize() const;
  [[nodiscard]] float Aspect() const;
  /// The part of the world that is shown.
  [[nodiscard]] Rect View() const;

  /// Pixels count from the picture's top left.
  [[nodiscard]] Vec2 ScreenToWorld(Vec2 pixel) const;
  [[nodiscard]] Vec2 WorldToScreen(Vec2 point) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Reworks the picture of the camera on the same object, while it is enabled.
class ImageEffect : public Component {
 public:
  /// Must fill `destination`, which is null for the display.
  virtual void Apply(const Texture& source, Texture* destination) = 0;
};

}  // namespace Kelvane
