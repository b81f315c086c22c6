// Turns flat drawings into sculpted ones: each piece is raised from its outline, given a grain and lit from the
// upper left.
#pragma once

#include "bake/core/Atlas.h"
#include "bake/interface/Drawing.h"

namespace Kelvane::Bake {

AtlasSprite Sculpt(const Drawing& drawing);

}  // namespace Kelvane::Bake
