/*
 * Keeps the registered scenes and changes from one to the next. Open does so at once; the
 * asynchronous calls store a single operation, which BeginFrame carries out once its resources are
 * loaded and its activation is allowed. Both ways end in OpenScene, which destroys the old scene,
 * builds the new one and only then frees what neither uses. Preloaded resources have to be held
 * until that is over, or they could be freed as unused.
 */
#include "platform/core/Scenes.h"

#include <algorithm>

#include "platform/core/Immortal.h"
#include "platform/core/Log.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/World.h"

namespace Kelvane {
namespace {

struct Stage {
  TextMap<SceneDefinition> scenes;
  std::string activeName;
  std::shared_ptr<SceneOperation> operation;
  Multicast<const std::string&> onLoaded;
  Multicast<const std::string&> onUnloaded;
};

Stage& TheStage() { return Immortal<Stage>(); }

const SceneDefinition* FindScene(std::string_view name) {
  const auto found = TheStage().scenes.find(name);
  if (found != TheStage().scenes.end()) return &found->second;
  Log::Error("There is no scene named \"{}\"", name);
  return nullptr;
}

void CloseScene() {
  World::DestroyScene();
  // The name is cleared before the listeners are told, so they already find no active scene.
  const std::string closed = std::exchange(TheStage().activeName, {});
  if (!closed.empty()) TheStage().onUnloaded(closed);
}

void OpenScene(const SceneDefinition& scene) {
  CloseScene();
  TheStage().activeName = scene.name;
  Template(scene.name, scene.build).Instantiate(nullptr);
  // Only now, so that what both scenes use is loaded once.
  Resources::UnloadUnused();
  TheStage().onLoaded(scene.name);
}

}  // namespace

float SceneOperation::Progress() const {
  if (_done) return 1.0f;
  const auto loaded = static_cast<std::size_t>(std::ranges::count_if(_resources, &PendingResource::IsDone));
  // Also covers an operation without resources, which would divide by zero below. With 2 of 4
  // loaded the result is 0.9 * 2 / 4 = 0.45.
  if (loaded == _resources.size()) return kReady;
  return kReady * static_cast<float>(loaded) / static_cast<float>(_resources.size());
}

void Scenes::Register(SceneDefinition scene) {
  const std::string name = scene.name;
  // Entries of this table don't move when others are added, so the pointer that LoadAsync keeps
  // stays valid.
  TheStage().scenes[name] = std::move(scene);
}

bool Scenes::Open(std::string_view name) {
  const SceneDefinition* scene = FindScene(name);
  if (!scene) return false;
  // Held to the end of the call so that UnloadUnused spares them. Nothing waits here: a build that
  // loads the same path joins the load under way.
  const auto resources = scene->preload ? scene->preload() : std::vector<PendingResource>();
  OpenScene(*scene);
  return true;
}

std::shared_ptr<SceneOperation> Scenes::LoadAsync(std::string_view name) {
  const SceneDefinition* scene = FindScene(name);
  auto operation = scene ? Begin([scene] { OpenScene(*scene); }) : nullptr;
  // Preloading starts only after Begin has accepted the operation, so a refused call loads
  // nothing.
  if (operation && scene->preload) operation->_resources = scene->preload();
  return operation;
}

std::shared_ptr<SceneOperation> Scenes::UnloadAsync(std::string_view name) {
  // With no scene open the active name is empty too, so an empty name would match it.
  return !name.empty() && name == ActiveName() ? Begin(CloseScene) : nullptr;
}

std::shared_ptr<SceneOperation> Scenes::UnloadUnusedResourcesAsync() { return Begin(Resources::UnloadUnused); }

bool Scenes::IsChanging() { return TheStage().operation != nullptr; }

const std::string& Scenes::ActiveName() { return TheStage().activeName; }

Multicast<const std::string&>& Scenes::OnLoaded() { return TheStage().onLoaded; }

Multicast<const std::string&>& Scenes::OnUnloaded() { return TheStage().onUnloaded; }

std::shared_ptr<SceneOperation> Scenes::Begin(std::function<void()> activate) {
  if (IsChanging()) return nullptr;
  TheStage().operation = std::make_shared<SceneOperation>();
  TheStage().operation->_activate = std::move(activate);
  return TheStage().operation;
}

void Scenes::BeginFrame() {
  auto& pending = TheStage().operation;
  if (!pending || !pending->allowActivation || pending->Progress() < SceneOperation::kReady) return;
  // Taken out first, so that a listener called during the activation can begin the next operation.
  // The local pointer keeps this one alive if its caller has dropped it.
  const auto operation = std::exchange(pending, nullptr);
  operation->_activate();
  // Let go only after the activation, whose UnloadUnused would otherwise free preloaded resources
  // that the scene hasn't taken yet.
  operation->_resources.clear();
  operation->_done = true;
}

}  // namespace Kelvane
