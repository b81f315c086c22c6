/*
 * Works out which part of the world each camera shows and converts points between pixels and
 * world. Cameras enter a shared list when enabled and leave it when disabled. Both conversions
 * derive the view afresh on each call, so changed settings count at once.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Immortal.h"
#include "platform/core/Object.h"

namespace Kelvane {
namespace {

std::vector<Camera*>& RunningCameras() { return Immortal<std::vector<Camera*>>(); }

}  // namespace

Vec2 ViewFit::SizeAt(float aspect) const {
  const float width = height * aspect;
  // `minHeight` is compared as a width and applied last, so it wins: at aspect 2, a `maxWidth` of
  // 1000 gives 1000 by 500, but with a `minHeight` of 600 it gives 1200 by 600.
  const float limited = std::max(std::clamp(width, minWidth, maxWidth), minHeight * aspect);
  return limited == width ? Vec2(width, height) : Vec2(limited, limited / aspect);
}

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras = RunningCameras();
  // Cameras of equal depth stay in the order of their enabling.
  std::ranges::stable_sort(cameras, {}, &Camera::depth);
  return cameras;
}

Vec2 Camera::PixelSize() const { return target ? Vec2(target->Size()) : Vec2(Display::width, Display::height); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Rect Camera::View() const {
  const Vec2 half = fit.SizeAt(Aspect()) * orthographicSize / 2.0f;
  const Vec2 centre = Owner().WorldPosition();
  return Rect::FromCorners(centre - half, centre + half);
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
  const Rect view = View();
  const Vec2 share = pixel / PixelSize();
  // Pixels count downward and the world upward, so y is flipped: pixel row 0 gives the view's top.
  return view.Min() + Vec2(share.x, 1.0f - share.y) * view.Size();
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
  const Rect view = View();
  const Vec2 share = (point - view.Min()) / view.Size();
  return Vec2(share.x, 1.0f - share.y) * PixelSize();
}

void Camera::OnEnable() { RunningCameras().push_back(this); }

void Camera::OnDisable() { std::erase(RunningCameras(), this); }

}  // namespace Kelvane
