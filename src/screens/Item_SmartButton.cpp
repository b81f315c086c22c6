/*
 * Applies the flat properties of a composite button to its parts, and animates its click. The
 * setters for parts go through Part, which finds the child once and keeps the handle; when nothing
 * is found the setter has no effect, and the next call searches again.
 */
#include "screens/Item_SmartButton.h"

#include <limits>

#include "framework/util/VeskTools.h"
#include "platform/graphics/ParticleSystem.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr float kDisabledAlpha = 0.5f;
constexpr float kClickDecay = 0.9f;

// Repeated decay only nears zero, so anything down to the smallest normal float counts as settled.
bool IsZero(float value) { return std::abs(value) <= std::numeric_limits<float>::min(); }

}  // namespace

template <class T>
T* Item_SmartButton::Part(Handle<T>& part, std::string_view childName) {
  if (!part) part = VeskTools::Find<T>(Owner(), childName);
  return part;
}

ui::Widget* Item_SmartButton::Widget() {
  if (!_widget) _widget = Owner().Get<ui::Widget>();
  return _widget;
}

ui::Button* Item_SmartButton::Button() {
  if (!_button) _button = Owner().Get<ui::Button>();
  return _button;
}

bool Item_SmartButton::ButtonIsEnabled() { return Button() && Button()->IsEnabled(); }

void Item_SmartButton::SetButtonIsEnabled(bool enabled) {
  // A call that repeats the current state ends here, so it neither restarts the effects nor resets
  // the colour.
  if (!Button() || enabled == Button()->IsEnabled()) return;
  if (Widget()) Widget()->color = Color{}.WithAlpha(enabled ? 1 : kDisabledAlpha);
  Button()->SetEnabled(enabled);
  SetVfxCaptionIsPlayed(enabled);
  SetVfxWarningIsPlayed(enabled);
}

void Item_SmartButton::OnFrame() {
  if (IsZero(clickScale)) return;
  // A tenth is lost each frame: 0.2 becomes 0.18, drawn at scale 1.18, then 0.162. Once settled,
  // OnFrame no longer touches the scale.
  clickScale *= kClickDecay;
  Owner().SetLocalScale(1 + clickScale);
}

void Item_SmartButton::SetText(Handle<ui::Label>& part, std::string_view childName, std::string_view text) {
  if (Part(part, childName)) part->SetText(text);
}

void Item_SmartButton::SetSprite(Handle<ui::SpriteWidget>& part, std::string_view childName, std::string_view name) {
  if (Part(part, childName)) part->SetSpriteName(std::string(name));
}

void Item_SmartButton::SetColor(Handle<ui::SpriteWidget>& part, std::string_view childName, Color color) {
  if (Part(part, childName)) part->color = color;
}

void Item_SmartButton::SetStartColor(Handle<ParticleSystem>& part, std::string_view childName, Color color) {
  if (!Part(part, childName)) return;
  part->startColor = color;
  part->otherColor.reset();
}

void Item_SmartButton::SetPlayed(Handle<ParticleSystem>& part, std::string_view childName, bool played) {
  if (!Part(part, childName)) return;
  // A stopped effect must stay so when its panel is shown again.
  part->playOnEnable = played;
  played ? part->Play() : part->Stop();
}

}  // namespace Kelvane::Fenwar2
