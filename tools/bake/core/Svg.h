// Renders SVG drawings.
#pragma once

#include <string_view>

#include "bake/core/Image.h"

namespace Kelvane::Bake {

/// Renders a document that states its width and height, at `scale` pixels to its unit. Throws if it is malformed.
Image RenderSvg(std::string_view document, float scale = 1);

}  // namespace Kelvane::Bake
