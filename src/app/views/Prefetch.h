// Keeps scene changes short by having large pictures decoded and on the device before they are needed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Drawable.h"
#include "platform/graphics/Texture.h"

namespace Kelvane::Fenwar2 {

class Prefetch final : public Drawable {
 public:
  /// Loads the textures in order and keeps them for the rest of the run.
  static void Start(std::vector<std::string> texturePaths);

  explicit Prefetch(std::vector<std::string> texturePaths) : _paths(std::move(texturePaths)) {}

  /// Draws nothing with one more texture each frame, which is what sends it to the device.
  void Draw(Canvas& canvas) override;

 protected:
  void OnCreate() override { StartRoutine(Load()); }

 private:
  Routine Load();

  std::vector<std::string> _paths;
  std::vector<std::shared_ptr<Texture>> _textures;
  std::size_t _sent = 0;
};

}  // namespace Kelvane::Fenwar2
