/*
 * Fits the interface's size to the camera's shape each frame and swaps its stock font and atlas
 * once. A second component scales its camera to an area of the interface before a render, and
 * stops the clearing after it.
 */
#include "framework/render/Util_Camera.h"

#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"

namespace Kelvane::Vesk {
namespace {

constexpr std::string_view kStockTexture = "Common_UI_Elements";

bool IsReplaceable(const std::shared_ptr<Atlas>& atlas) {
  return !atlas || !atlas->GetTexture() || atlas->GetTexture()->name == kStockTexture;
}

}  // namespace

void Util_Camera::OnCreate() { _camera = Owner().Get<Camera>(); }

void Util_Camera::OnFrame() {
  // Waits until a root, an atlas and a font are all there; lowering `clean` then keeps the swap
  // from repeating.
  if (const ui::Root* root = ui::Root::First(); root && clean && atlas && !font.empty()) {
    clean = false;
    SwapFont(root->Owner());
    SwapAtlas(root->Owner());
  }
  ApplySize();
}

// Needs _camera, which ApplySize checks first. An aspect equal to the threshold counts as wide.
Vec2 Util_Camera::ContentSize() const {
  const bool wide = _camera->Aspect() >= wideScreenThreshold;
  switch (screenScale) {
    case ScreenScale::VeryLarge:
      return wide ? veryLargeContentWideSize : veryLargeContentSize;
    case ScreenScale::Large:
      return wide ? largeContentWideSize : largeContentSize;
    case ScreenScale::Middle:
      return wide ? middleContentWideSize : middleContentSize;
    case ScreenScale::Small:
      return wide ? smallContentWideSize : smallContentSize;
    case ScreenScale::VerySmall:
      return wide ? verySmallContentWideSize : verySmallContentSize;
  }
  return {0, 0};
}

void Util_Camera::ApplySize() const {
  ui::Root* root = ui::Root::First();
  if (!_camera || !root) return;
  const Vec2 size = ContentSize();
  root->manualWidth = RoundToInt(size.x);
  root->manualHeight = RoundToInt(size.y);
}

// Sprites find their pictures through the skin, so that is where an atlas is replaced.
void Util_Camera::SwapAtlas(const Object& interface) const {
  // The new atlas goes before the first one that IsReplaceable accepts. If there is none, find_if
  // gives the end and the atlas is appended.
  auto& atlases = ui::Skin::Instance().atlases;
  // Labels and other scenes' sprites may still point into the old atlas, which therefore stays, behind the new one.
  atlases.insert(std::ranges::find_if(atlases, IsReplaceable), atlas);
  for (ui::SpriteWidget* sprite : interface.GetAllInChildren<ui::SpriteWidget>()) sprite->RefreshSprite();
  Log::Warning("{}", atlas->GetTexture() ? atlas->GetTexture()->name : "");
}

void Util_Camera::SwapFont(const Object& interface) const {
  // A default TextStyle carries the stock family; labels with another family keep theirs.
  const std::string stockFamily = ui::TextStyle().family;
  for (ui::Label* label : interface.GetAllInChildren<ui::Label>()) {
    if (label->style.family == stockFamily) label->style.family = font;
  }
  Log::Warning("{}", font);
}

void Util_ScreenGrabbed::OnFirstFrame() {
  _camera = Owner().Get<Camera>();
  _uiRoot = ui::Root::First();
  if (!_camera) return;
  _camera->onBeforeRender += {this, &Util_ScreenGrabbed::OnBeforeRender};
  _camera->onAfterRender += {this, &Util_ScreenGrabbed::OnAfterRender};
}

void Util_ScreenGrabbed::OnBeforeRender() {
  if (!_uiRoot || !IsActiveAndEnabled()) return;
  const float activeHeight = ui::Root::Size().y;
  _camera->fit = {activeHeight};
  // An area 360 high in an interface 720 high gives 0.5. It is worked out before each render, so
  // it follows changes of the interface's size.
  _camera->orthographicSize = area.y / activeHeight;
}

void Util_ScreenGrabbed::OnAfterRender() {
  // The first render still clears as set up; later ones draw over the picture that is there.
  if (IsActiveAndEnabled()) _camera->clear = Camera::Clear::None;
}

}  // namespace Kelvane::Vesk
