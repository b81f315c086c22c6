// The one way the game changes scenes.
#pragma once

#include <string>

#include "framework/lifecycle/VeskSingleton.h"

namespace Kelvane::Vesk {

class Manager_Scenes : public VeskSingleton<Manager_Scenes> {
 public:
  /// Loads in the background and switches when ready. Ignored while another scene is loading.
  void LoadScene(std::string sceneName);
  void UnloadScene(std::string sceneName);
  Routine UnloadUnusedAssets();

 protected:
  void OnBind() override;
  void OnUnbind() override;

 private:
  Routine LoadSceneProcess(std::string sceneName);
  Routine UnloadSceneProcess(std::string sceneName);
  void OnSceneLoaded(const std::string& scene);
  void OnSceneUnloaded(const std::string& scene);
};

}  // namespace Kelvane::Vesk
