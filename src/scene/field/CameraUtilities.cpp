/*
 * Three independent components that act through the object they sit on: one thins out a camera's
 * drawing, one filters its picture, one moves a widget's texture coordinates.
 */
#include "scene/field/CameraUtilities.h"

#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/graphics/Graphics.h"

namespace Kelvane::Fenwar2 {
namespace {

/// Brings what lies above 1 back into (0, 1].
float Wrapped(float shift) { return shift > 1 ? shift - std::ceil(shift - 1) : shift; }

}  // namespace

void UtilCamera_CustomFPS::OnFirstFrame() {
  _camera = Owner().Get<Camera>();
  if (!_camera) return;
  _cullingMask = _camera->cullingMask;
  _camera->onAfterRender += {this, &UtilCamera_CustomFPS::OnAfterRender};
  // The routine and the render callback work against each other: a render empties the mask, and
  // the routine refills it every 0.05 seconds.
  StartRoutine(RestoreMask());
}

void UtilCamera_CustomFPS::OnAfterRender() {
  if (!IsActiveAndEnabled()) return;
  // Without this the next, empty render would wipe the picture that is to be kept.
  _camera->clear = Camera::Clear::None;
  _camera->cullingMask = 0;
}

Routine UtilCamera_CustomFPS::RestoreMask() {
  constexpr float kInterval = 0.05f;
  while (_camera) {
    _camera->cullingMask = _cullingMask;
    co_await Seconds{kInterval};
  }
}

void Util_PostProc::Apply(const Texture& source, Texture* destination) {
  if (material) Graphics::Blit(source, destination, *material);
}

void Util_PostProc::OnFirstFrame() {
  if (!material || !material->IsSupported()) SetEnabled(false);
}

void Util_TweenUV::OnFirstFrame() { _texture = Owner().Get<ui::TextureWidget>(); }

void Util_TweenUV::OnFrame() {
  if (!_texture) return;
  // Applied before the shift advances, so a change shows one frame later.
  _texture->uv = {_shiftX, _shiftY, size.x, size.y};
  // With animation off the shift follows shiftX, so scrolling starts from there. A step from 0.98
  // to 1.03 wraps to 0.03.
  _shiftX = animated ? Wrapped(_shiftX + Clock::DeltaTime() * speed.x) : shiftX;
  _shiftY = animated ? Wrapped(_shiftY + Clock::DeltaTime() * speed.y) : shiftY;
}

}  // namespace Kelvane::Fenwar2
