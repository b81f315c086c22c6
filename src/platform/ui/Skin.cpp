/*
 * Provides the one shared Skin and looks sprite names up atlas by atlas, skipping null entries, so
 * the first atlas that has a name wins.
 */
#include "platform/ui/Skin.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Immortal.h"
#include "platform/graphics/Sprite.h"

namespace Kelvane::ui {

Skin& Skin::Instance() { return Immortal<Skin>(); }

const Sprite* Skin::FindSprite(std::string_view name) const {
  for (const auto& atlas : atlases) {
    if (const Sprite* sprite = atlas ? atlas->Find(name) : nullptr) return sprite;
  }
  return nullptr;
}

void Skin::PlayClick() const {
  if (clickSound) AudioSource::PlayOnce(clickSound);
}

}  // namespace Kelvane::ui
