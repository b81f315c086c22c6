/*
 * Blurs a camera's target in place after each render, by pairs of passes through a temporary
 * texture of the same size.
 */
#include "framework/render/PostProc_Diffusion.h"

#include "platform/core/Object.h"
#include "platform/graphics/Graphics.h"

namespace Kelvane::Vesk {

void PostProc_Diffusion::Blur(Texture& source, Texture& destination) const {
  if (!matPostProcess) return;
  // Medium counts as 1, so its pair is 1 + 2 * 1 = 3 and 4.
  const int firstPass = 1 + 2 * static_cast<int>(kernelSize);
  const auto halfway = Graphics::TemporaryTarget(source.Width(), source.Height());
  for (int iteration = 1; iteration <= iterations; ++iteration) {
    matPostProcess->SetFloat("_Radius", interpolation * static_cast<float>(iteration));
    Graphics::Blit(source, halfway.get(), *matPostProcess, firstPass);
    // Until the last iteration the result returns to `source`, as input for the next, wider one.
    // With no iterations `destination` stays unwritten.
    Graphics::Blit(*halfway, iteration == iterations ? &destination : &source, *matPostProcess, firstPass + 1);
  }
}

void PostProc_Diffusion::OnCreate() {
  _camera = Owner().Get<Camera>();
  if (_camera) _camera->onAfterRender += {this, &PostProc_Diffusion::OnAfterRender};
  if (matPostProcess) matPostProcess->EnableKeyword("GAMMA_CORRECTION");
}

void PostProc_Diffusion::OnAfterRender() {
  if (!IsActiveAndEnabled() || !matPostProcess || !_camera->target) return;
  // The material is usually given after the component was added, and so after OnCreate.
  matPostProcess->EnableKeyword("GAMMA_CORRECTION");
  rt = _camera->target;
  Blur(*rt, *rt);
}

}  // namespace Kelvane::Vesk
