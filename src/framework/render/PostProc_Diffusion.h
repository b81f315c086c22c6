// Blurs the picture of a camera that draws into a texture.
#pragma once

#include <memory>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"

namespace Kelvane::Vesk {

class PostProc_Diffusion : public Component {
 public:
  enum class BlurKernelSize { Small, Medium, Big };

  BlurKernelSize kernelSize = BlurKernelSize::Small;
  /// How much the radius grows with each iteration.
  float interpolation = 1.0f;
  int iterations = 1;
  /// Has a pair of passes for each kernel size, from pass 1 on, like the shader "Diffusion".
  std::shared_ptr<Material> matPostProcess;
  /// The last texture blurred.
  std::shared_ptr<Texture> rt;

  /// With more than one iteration the source is overwritten.
  void Blur(Texture& source, Texture& destination) const;

  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(-1000); }

 protected:
  void OnCreate() override;

 private:
  void OnAfterRender();

  Handle<Camera> _camera;
};

}  // namespace Kelvane::Vesk
