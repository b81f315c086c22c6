// The three scenes before the battle.
#pragma once

#include <string>
#include <vector>

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void BuildSplashScene(Object& scene);
void BuildFactionsScene(Object& scene);
void BuildCampaignScene(Object& scene);

/// The large textures of a scene, which the splash prefetches.
std::vector<std::string> FactionsScenePictures();
std::vector<std::string> CampaignScenePictures();

}  // namespace Kelvane::Fenwar2
