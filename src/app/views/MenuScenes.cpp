/*
 * Prefetches the pictures of both menu scenes as one group under a shared name, so that they can
 * be released together while the army pictures stay.
 */
#include "app/views/MenuScenes.h"

#include "app/views/BattlefieldView.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr std::string_view kMenuPictures = "Menu pictures";

}  // namespace

void PrefetchForMenus() {
  auto loaders = FactionsScenePictures();
  std::ranges::move(CampaignScenePictures(), std::back_inserter(loaders));
  Prefetch::Start(kMenuPictures, std::move(loaders));
  Prefetch::Start("Army pictures", {LoadArmyPictures});
}

void ReleaseMenuPictures() { Prefetch::End(kMenuPictures); }

}  // namespace Kelvane::Fenwar2
