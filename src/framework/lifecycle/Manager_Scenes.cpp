/*
 * Turns a scene request into a routine that waits frame by frame until the background operation is
 * ready, then allows its activation. LoadScene and UnloadScene start their routine and return at
 * once, so the caller gets no result. The scene events, heard between bind and unbind, write the
 * outcome to the log.
 */
#include "framework/lifecycle/Manager_Scenes.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"

namespace Kelvane::Vesk {
namespace {

Routine ActivateWhenReady(std::shared_ptr<SceneOperation> operation) {
  if (!operation) co_return;
  // Set before the wait, so that the operation does not activate by itself while its progress is
  // still climbing.
  operation->allowActivation = false;
  while (operation->Progress() < SceneOperation::kReady) co_await NextFrame{};
  operation->allowActivation = true;
}

}  // namespace

void Manager_Scenes::LoadScene(std::string sceneName) { StartRoutine(LoadSceneProcess(std::move(sceneName))); }

void Manager_Scenes::UnloadScene(std::string sceneName) { StartRoutine(UnloadSceneProcess(std::move(sceneName))); }

// The name is taken by value, so it lives in the coroutine's own frame across the waits.
Routine Manager_Scenes::LoadSceneProcess(std::string sceneName) {
  co_await ActivateWhenReady(Scenes::LoadAsync(sceneName));
}

Routine Manager_Scenes::UnloadSceneProcess(std::string sceneName) {
  co_await ActivateWhenReady(Scenes::UnloadAsync(sceneName));
}

// Hands its routine back instead of passing it to StartRoutine as LoadScene does.
Routine Manager_Scenes::UnloadUnusedAssets() {
  const auto operation = Scenes::UnloadUnusedResourcesAsync();
  if (!operation) co_return;
  while (operation->Progress() < SceneOperation::kReady) {
    Log::Error("UnloadUnusedAssets Progress {} {}", operation->Progress(), Clock::Time());
    co_await NextFrame{};
  }
  Log::Error("UnloadUnusedAssets Complete {}", Clock::Time());
  operation->allowActivation = true;
}

void Manager_Scenes::OnBind() {
  Scenes::OnLoaded() += {this, &Manager_Scenes::OnSceneLoaded};
  Scenes::OnUnloaded() += {this, &Manager_Scenes::OnSceneUnloaded};
}

void Manager_Scenes::OnUnbind() {
  Scenes::OnLoaded() -= {this, &Manager_Scenes::OnSceneLoaded};
  Scenes::OnUnloaded() -= {this, &Manager_Scenes::OnSceneUnloaded};
}

void Manager_Scenes::OnSceneLoaded(const std::string& scene) { Log::Error("Load {} {}", scene, Clock::Time()); }

void Manager_Scenes::OnSceneUnloaded(const std::string& scene) { Log::Error("Unload {} {}", scene, Clock::Time()); }

}  // namespace Kelvane::Vesk
