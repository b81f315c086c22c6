// The three scenes before the battle.
#pragma once

#include <string>
#include <vector>

#include "app/views/Prefetch.h"
#include "platform/core/Files.h"

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void BuildSplashScene(Object& scene);
/// The splash's backdrop under a notice that nothing can be kept in the data folder.
void BuildFolderNoticeScene(Object& scene, const Files::WriteError& problem);
void BuildFactionsScene(Object& scene);
void BuildCampaignScene(Object& scene);

/// The large textures of a scene, which the splash prefetches.
std::vector<Prefetch::Loader> FactionsScenePictures();
std::vector<Prefetch::Loader> CampaignScenePictures();

/// Keeps the pictures of both menu scenes, and the battles' armies, ready. A battle needs the menus' room, so it
/// releases theirs.
void PrefetchForMenus();
void ReleaseMenuPictures();

}  // namespace Kelvane::Fenwar2
