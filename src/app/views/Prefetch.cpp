#include "app/views/Prefetch.h"

#include "platform/core/Resources.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Root.h"

namespace Kelvane::Fenwar2 {
namespace {

/// The pictures of the scene that is opening come first.
constexpr float kHeadStartSeconds = 0.5f;
/// Decoded pictures are large, so only this many wait for the device at a time.
constexpr std::size_t kMostWaiting = 3;

}  // namespace

void Prefetch::Start(std::vector<std::string> texturePaths) {
  Object& object = Object::Create("Prefetch");
  object.KeepAcrossScenes();
  object.layer = ui::Root::kLayer;
  object.Add<Prefetch>(std::move(texturePaths));
}

Routine Prefetch::Load() {
  co_await UnscaledSeconds{kHeadStartSeconds};
  for (const std::string& path : _paths) {
    while (_textures.size() >= _sent + kMostWaiting) co_await NextFrame{};
    if (auto texture = Resources::Load<Texture>(path)) _textures.push_back(std::move(texture));
  }
}

void Prefetch::Draw(Canvas& canvas) {
  if (_sent == _textures.size() || !_textures[_sent]->IsReady()) return;
  canvas.Use(_textures[_sent++].get());
  canvas.Quad(Rect{}, Rect{}, Color32{});
}

}  // namespace Kelvane::Fenwar2
