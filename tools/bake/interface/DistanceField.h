// How far each pixel of a picture is from the outline of what it shows.
#pragma once

#include <vector>

#include "bake/core/Image.h"

namespace Kelvane::Bake {

/// In pixels, row by row: positive inside the outline and negative outside. Partly covered pixels count in proportion.
std::vector<float> SignedDistances(const Image& shape);

}  // namespace Kelvane::Bake
