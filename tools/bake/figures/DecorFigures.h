// The animated figures that go into a battlefield's own atlas: the heads of its generators, and the overlord.
#pragma once

#include <string_view>
#include <vector>

#include "bake/core/Atlas.h"
#include "bake/core/Job.h"

namespace Kelvane::Bake::Figures {

/// What a job that uses these has to list among its inputs.
inline const std::vector<std::string> kDecorFigureInputs{"tools/bake/figures", "data/Art/Models/Common",
                                                         "data/Art/Models/Field/Generators.model",
                                                         "data/Art/Models/Field/Overlord.model"};

/// "Decor_Generator_Head_000" and on. `kind` is a building kind such as "FireGenerator".
/// Pivots and sizes are ready for the battlefield's layers.
std::vector<AtlasSprite> GeneratorHeadSprites(const JobList& jobs, std::string_view kind);

/// "Decor_Overlord_Body_001", "_002", and "Decor_Overlord_Head_000" and on. The game draws the overlord at the origin,
/// so the pivots are shifted to make it stand at `place` (world units, y up). It covers about 130 x 80 of the ground.
std::vector<AtlasSprite> OverlordSprites(const JobList& jobs, glm::vec2 place);

}  // namespace Kelvane::Bake::Figures
