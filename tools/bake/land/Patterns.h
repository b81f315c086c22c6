// The procedural textures of the ground: turf, sand, paving and the like.
#pragma once

#include <string_view>

#include "bake/land/Grid.h"

namespace Kelvane::Bake::Land {

struct Grain {
  float tone = 0.5f;  ///< 0 takes a cover's dark colour, 1 its light one.
  float relief = 0;   ///< In world units; it bends the light and nothing else.
  float gap = 0;      ///< 1 in a joint, furrow or crack.
};

using GroundPattern = Grain (*)(vec2 plan);

/// Null when no pattern has that name.
GroundPattern FindGroundPattern(std::string_view name);

/// Bare rock, at a point of the picture and a height above the ground.
Grain RockGrain(vec2 seenAt, float height);

}  // namespace Kelvane::Bake::Land
