#include "app/views/Prefetch.h"

#include "platform/core/World.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Root.h"

namespace Kelvane::Fenwar2 {
namespace {

/// The pictures of the scene that is opening come first.
constexpr float kHeadStartSeconds = 0.5f;
/// Decoded pictures are large, so only this many wait for the device at a time.
constexpr std::size_t kMostWaiting = 2;

}  // namespace

void Prefetch::Start(std::string_view name, std::vector<Loader> loaders) {
  if (World::FindActive(name)) return;
  Object& object = Object::Create(std::string(name));
  object.KeepAcrossScenes();
  object.layer = ui::Root::kLayer;
  object.Add<Prefetch>(std::move(loaders));
}

void Prefetch::End(std::string_view name) {
  Object* object = World::FindActive(name);
  if (!object) return;
  object->SetActive(false);
  // At once, because the scene change that follows frees only what nobody holds.
  object->Get<Prefetch>()->_textures.clear();
  object->Destroy();
}

Routine Prefetch::Load() {
  co_await UnscaledSeconds{kHeadStartSeconds};
  for (const Loader& load : _loaders) {
    while (_textures.size() >= _sent + kMostWaiting) co_await NextFrame{};
    for (auto& texture : load()) {
      if (texture) _textures.push_back(std::move(texture));
    }
  }
}

void Prefetch::Draw(Canvas& canvas) {
  if (_sent == _textures.size() || !_textures[_sent]->IsReady()) return;
  canvas.Use(_textures[_sent++].get());
  canvas.Quad(Rect{}, Rect{}, Color32{});
}

}  // namespace Kelvane::Fenwar2
