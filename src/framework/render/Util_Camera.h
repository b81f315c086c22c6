// Camera components that tie a picture to the interface's design size.
#pragma once

#include <memory>
#include <string>

#include "framework/render/ScreenScale.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Root.h"

namespace Kelvane::Vesk {

/// On the interface's camera: keeps the first root at the design size of a screen scale.
class Util_Camera : public Component {
 public:
  /// Asks for one swap of the stock atlas and font for these two. It waits until both are set.
  bool clean = false;
  std::shared_ptr<Atlas> atlas;
  /// A font family.
  std::string font;

  /// The aspect from which the wide sizes apply.
  float wideScreenThreshold = 1.5f;
  ScreenScale screenScale = ScreenScale::Middle;
  Vec2 veryLargeContentSize{1680, 640}, largeContentSize{1680, 680}, middleContentSize{1680, 720},
      smallContentSize{1680, 800}, verySmallContentSize{1680, 840};
  Vec2 veryLargeContentWideSize{1680, 640}, largeContentWideSize{1680, 680}, middleContentWideSize{1680, 720},
      smallContentWideSize{1680, 800}, verySmallContentWideSize{1680, 840};

  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(-1000); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { ApplySize(); }
  void OnFrame() override;

 private:
  [[nodiscard]] Vec2 ContentSize() const;
  void ApplySize() const;
  void SwapAtlas(const Object& interface) const;
  void SwapFont(const Object& interface) const;

  Handle<Camera> _camera;
};

/// Has its camera show `area` whatever the interface's height, and draw over its last picture from then on.
class Util_ScreenGrabbed : public Component {
 public:
  Vec2 area{1680, 840};

 protected:
  void OnFirstFrame() override;

 private:
  void OnBeforeRender();
  void OnAfterRender();

  Handle<Camera> _camera;
  Handle<ui::Root> _uiRoot;
};

}  // namespace Kelvane::Vesk
