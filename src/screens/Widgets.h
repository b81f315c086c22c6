// Writes to widgets that a view may have left out.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"

namespace Kelvane::Fenwar2 {

inline void SetText(ui::Label* label, std::string_view text) {
  if (label) label->SetText(text);
}

inline void SetIcon(ui::SpriteWidget* sprite, std::string name) {
  if (sprite) sprite->SetSpriteName(std::move(name));
}

inline void SetColor(ui::Widget* widget, Color color) {
  if (widget) widget->color = color;
}

inline void SetValue(ui::ProgressBar* bar, float value) {
  if (bar) bar->SetValue(value);
}

/// Of the component's object.
inline void SetActive(Component* component, bool active) {
  if (component) component->Owner().SetActive(active);
}

}  // namespace Kelvane::Fenwar2
