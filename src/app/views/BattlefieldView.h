// Everything of the battle scene that lies under its interface: the field, its weather and effects, and its sound.
#pragma once

#include <vector>

#include "app/views/Prefetch.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace Kelvane::Fenwar2 {

/// The field's units are the interface's, around the same origin.
void BuildBattlefield(Object& scene);

/// Starts reading the atlases that every battle needs.
std::vector<PendingResource> PreloadBattlefield();
/// The pictures of the units and buildings.
Prefetch::Pictures LoadArmyPictures();

}  // namespace Kelvane::Fenwar2
