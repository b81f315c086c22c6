// What all widgets share: the atlases that sprite names refer to, and the click.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kelvane {
class Atlas;
class AudioClip;
struct Sprite;
}  // namespace Kelvane

namespace Kelvane::ui {

class Skin {
 public:
  static Skin& Instance();

  /// Searched in order, also for the "[Symbol]" of a text. Widgets point into them, so they are only ever added.
  std::vector<std::shared_ptr<Atlas>> atlases;
  std::shared_ptr<AudioClip> clickSound;

  /// Null when no atlas has it.
  const Sprite* FindSprite(std::string_view name) const;
  void PlayClick() const;
};

}  // namespace Kelvane::ui
