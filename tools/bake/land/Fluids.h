// The tiling textures that make water and lava move, and the sea under the campaign maps.
#pragma once

#include "bake/core/Image.h"

namespace Kelvane::Bake::Land {

// In each fluid, red and green push the picture under it sideways (0.5 for not at all), and blue is its light.

/// A net of bright ripples.
Image ClearWater();
/// Long, slow glints.
Image CalmWater();
/// Swells of heat.
Image FlowingLava();

Image Seabed();

}  // namespace Kelvane::Bake::Land
