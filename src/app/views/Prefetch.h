// Keeps scene changes short by having large pictures decoded and on the device before they are needed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Drawable.h"
#include "platform/graphics/Texture.h"

namespace Kelvane::Fenwar2 {

class Prefetch final : public Drawable {
 public:
  using Pictures = std::vector<std::shared_ptr<Texture>>;
  /// Loads a few pictures, set up as their view draws them. Any may be null.
  using Loader = std::function<Pictures()>;

  /// Runs the loaders in order and keeps their pictures, across scenes, until End. Does nothing while a prefetch of
  /// that name is there.
  static void Start(std::string_view name, std::vector<Loader> loaders);
  static void End(std::string_view name);

  explicit Prefetch(std::vector<Loader> loaders) : _loaders(std::move(loaders)) {}

  /// Draws nothing with one more texture each frame, which is what sends it to the device.
  void Draw(Canvas& canvas) override;

 protected:
  void OnCreate() override { StartRoutine(Load()); }

 private:
  Routine Load();

  std::vector<Loader> _loaders;
  Pictures _textures;
  std::size_t _sent = 0;
};

}  // namespace Kelvane::Fenwar2
