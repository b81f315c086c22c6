#include "handlers/ProgressReset.h"

#include "engine/ModelBody_Level.h"
#include "framework/lifecycle/Manager_Scenes.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "model/ModelBody_Player.h"
#include "platform/core/Scenes.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Vesk;

// Between two scenes no screen holds a record, or could write an old value back. The next scene loads the hosts again.
void EraseBetweenScenes(const std::string& /*scene*/) {
  Scenes::OnUnloaded() -= EraseBetweenScenes;
  const std::string gamePath = ModelBody_Game::Body().HostPath();
  if (!ModelBody_Game::Body().IsLoaded()) return;

  Zelt::ModelBody_Level::Body().Unload();
  ModelBody_Campaign::Body().Unload();
  ModelBody_Faction::Body().Unload();
  ModelBody_Game::Body().Unload();
  // The game's own record, with its coins and stars, belongs to the player host.
  ModelBody_Player::Body().Unload();
  while (ModelBody_Messages::Instance().DequeueMessage()) continue;

  VeskPrefs::EraseValuesUnder(gamePath);
  VeskPrefs::Flush();
}

}  // namespace

void ResetProgress(std::string nextScene, Delegate<ResetRefusal> onRefusal) {
  if (!ModelBody_Game::Body().IsLoaded()) return onRefusal(ResetRefusal::NoGame);
  IService_Firebase::Instance().DBDeleteUser(
      [nextScene = std::move(nextScene), onRefusal = std::move(onRefusal)](bool isRemoved) {
        if (!isRemoved) return onRefusal(ResetRefusal::CloudKept);
        Scenes::OnUnloaded() += EraseBetweenScenes;
        Manager_Scenes::Instance().LoadScene(nextScene);
      });
}

}  // namespace Kelvane::Fenwar2
