// Keeps a scene change short by decoding the next scene's large pictures while the player is still in this one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Texture.h"

namespace Kelvane::Fenwar2 {

/// Holds its textures for as long as it lives. The next scene keeps those that it takes while it is built.
class Prefetch final : public Component {
 public:
  /// The delay, in seconds, lets the pictures that are needed now come first.
  Prefetch(std::vector<std::string> texturePaths, float delay) : _paths(std::move(texturePaths)), _delay(delay) {}

 protected:
  void OnCreate() override { StartRoutine(LoadLater()); }

 private:
  Routine LoadLater() {
    co_await UnscaledSeconds{_delay};
    for (const std::string& path : _paths) _textures.push_back(Resources::Load<Texture>(path));
  }

  std::vector<std::string> _paths;
  float _delay;
  std::vector<std::shared_ptr<Texture>> _textures;
};

}  // namespace Kelvane::Fenwar2
