// The three scenes before the battle.
#pragma once

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void BuildSplashScene(Object& scene);
void BuildFactionsScene(Object& scene);
void BuildCampaignScene(Object& scene);

}  // namespace Kelvane::Fenwar2
