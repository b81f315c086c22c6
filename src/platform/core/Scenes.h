// Named scenes, and the change from one to the next.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Resources.h"

namespace Kelvane {

class Object;

struct SceneDefinition {
  std::string name;
  /// Builds the scene below its root, which is inactive until this returns.
  std::function<void(Object& root)> build;
  /// Optional: starts the background loads that should be done before the scene opens.
  std::function<std::vector<PendingResource>()> preload;
};

/// A load or unload under way. It takes effect at the start of the first frame in which it is ready and allowed.
class SceneOperation {
 public:
  /// Where the progress stops while the activation is held back.
  static constexpr float kReady = 0.9f;

  bool allowActivation = true;

  [[nodiscard]] float Progress() const;
  [[nodiscard]] bool IsDone() const { return _done; }

 private:
  friend class Scenes;

  std::vector<PendingResource> _resources;
  std::function<void()> _activate;
  bool _done = false;
};

class Scenes {
 public:
  static void Register(SceneDefinition scene);

  /// Replaces the current scene at once; false for an unknown name. Only between frames.
  static bool Open(std::string_view name);

  /// Null for an unknown name, or while another operation is under way.
  static std::shared_ptr<SceneOperation> LoadAsync(std::string_view name);
  /// Null unless that scene is the current one and no other operation is under way.
  static std::shared_ptr<SceneOperation> UnloadAsync(std::string_view name);
  /// Frees the resources that nobody holds. Null while another operation is under way.
  static std::shared_ptr<SceneOperation> UnloadUnusedResourcesAsync();

  static bool IsChanging();
  /// Empty when no scene is open.
  static const std::string& ActiveName();

  static Multicast<const std::string&>& OnLoaded();
  static Multicast<const std::string&>& OnUnloaded();

 private:
  friend class World;

  static std::shared_ptr<SceneOperation> Begin(std::function<void()> activate);
  static void BeginFrame();
};

}  // namespace Kelvane
