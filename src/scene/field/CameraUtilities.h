// Small components for cameras and texture widgets.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Pictures.h"

namespace Kelvane::Fenwar2 {

/// Lets the camera on its object draw only every twentieth of a second; its target keeps the picture in between.
class UtilCamera_CustomFPS final : public Component {
  void OnFirstFrame() override;
  void OnAfterRender();
  Routine RestoreMask();

  Handle<Camera> _camera;
  std::uint32_t _cullingMask = 0;
};

/// Passes its camera's picture through a material. It disables itself when that can't be drawn with.
class Util_PostProc final : public ImageEffect {
 public:
  std::shared_ptr<Material> material;

  void Apply(const Texture& source, Texture* destination) override;

 private:
  void OnFirstFrame() override;
};

/// Scrolls or shifts the picture of the texture widget on its object.
class Util_TweenUV final : public Component {
 public:
  bool animated = false;
  /// In widths of the texture a second.
  Vec2 speed{1, 1};
  Vec2 size{1, 1};
  /// The shift while it is not animated.
  float shiftX = 0;
  float shiftY = 0;

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  Handle<ui::TextureWidget> _texture;
  float _shiftX = 0;
  float _shiftY = 0;
};

}  // namespace Kelvane::Fenwar2
