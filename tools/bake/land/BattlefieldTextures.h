// Turns a landscape into the textures that a battle loads. docs/levels.md says what their channels mean.
#pragma once

#include <string>
#include <vector>

#include "bake/core/Job.h"
#include "bake/land/Landscape.h"
#include "bake/land/PropStore.h"

namespace Kelvane::Bake::Land {

/// Writes "<prefix>_Decors" with its atlas table, "<prefix>_Decors_Extra" and "<prefix>_Blood".
/// `figures` are further sprites for the atlas.
void BakeBattlefield(const Landscape& landscape, PropStore& store, std::vector<AtlasSprite> figures,
                     const std::string& prefix, JobOutput& out);

}  // namespace Kelvane::Bake::Land
