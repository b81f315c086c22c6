#include "app/Game.h"

#include <fmt/format.h>

#include "app/theme/Theme.h"
#include "app/views/BattlefieldView.h"
#include "app/views/LevelScene.h"
#include "app/views/MenuScenes.h"
#include "app/views/StandInView.h"
#include "platform/core/Scenes.h"
#include "screens/Contexts.h"
#include "screens/Scene_Name.h"
#include "services/IService_Localization.h"

namespace Kelvane::Fenwar2::Game {

std::string Version() { return Context_Common::ReadVersion(); }

std::string DescribeProblem(const Files::WriteError& problem) {
  return fmt::format("progress can't be saved in {}: {}", problem.file.string(), problem.code.message());
}

namespace {

void PrepareInterface() {
  // Chooses the language before any view looks up a text.
  Vesk::IService_Localization::Instantiate();
  theme::Install();
}

}  // namespace

void Start() {
  PrepareInterface();
  sdk::StandIn::presenter = ShowStandInSheet;
  Scenes::Register({kScenePlayer, BuildSplashScene});
  Scenes::Register({kSceneGame, BuildFactionsScene});
  Scenes::Register({kSceneCampaign, BuildCampaignScene});
  Scenes::Register({kSceneLevel, BuildLevelScene, PreloadBattlefield});
  Scenes::Open(kScenePlayer);
}

void RefuseDataFolder(const Files::WriteError& problem) {
  PrepareInterface();
  constexpr const char* kNotice = "Folder.Notice";
  Scenes::Register({kNotice, [problem](Object& scene) { BuildFolderNoticeScene(scene, problem); }});
  Scenes::Open(kNotice);
}

}  // namespace Kelvane::Fenwar2::Game
