// Everything of the battle scene that lies under its interface: the field, its weather and effects, and its sound.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace Kelvane::Fenwar2 {

/// The field's units are the interface's, around the same origin.
void BuildBattlefield(Object& scene);

/// Starts loading the art that every battle needs.
std::vector<PendingResource> PreloadBattlefield();

}  // namespace Kelvane::Fenwar2
