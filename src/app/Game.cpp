#include "app/Game.h"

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

void Start() {
  // Chooses the language before any view looks up a text.
  Vesk::IService_Localization::Instantiate();
  theme::Install();
  sdk::StandIn::presenter = ShowStandInSheet;
  Scenes::Register({kScenePlayer, BuildSplashScene});
  Scenes::Register({kSceneGame, BuildFactionsScene});
  Scenes::Register({kSceneCampaign, BuildCampaignScene});
  Scenes::Register({kSceneLevel, BuildLevelScene, PreloadBattlefield});
  Scenes::Open(kScenePlayer);
}

}  // namespace Kelvane::Fenwar2::Game
