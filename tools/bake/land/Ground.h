// Paints the bare landscape: covers, roads, cliffs and water, and the grass and flowers on them.
#pragma once

#include "bake/core/Image.h"
#include "bake/land/Terrain.h"

namespace Kelvane::Bake::Land {

/// One pixel of the ground before it is lit.
struct Surface {
  vec3 color{0};
  float relief = 0;
  float glow = 0;    ///< How much of the colour needs no light.
  float blades = 0;  ///< How thickly grass grows here.
  float fluid = 0;
};

Grid<Surface> CoverGround(const Landscape& landscape, const Terrain& terrain);

/// Draws blades of grass and flowers into the surface's colours.
void GrowGrass(const Landscape& landscape, const Terrain& terrain, Grid<Surface>& surfaces);

/// `shadows` is the darkness that the props cast on each pixel.
Image LightGround(const Landscape& landscape, const Terrain& terrain, const Grid<Surface>& surfaces,
                  const Grid<float>& shadows);

}  // namespace Kelvane::Bake::Land
