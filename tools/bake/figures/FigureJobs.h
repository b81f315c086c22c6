// The jobs that photograph models: the battlefield's units and buildings, and the factions' warlords.
#pragma once

#include "bake/core/Job.h"

namespace Kelvane::Bake {

void AddFigureJobs(JobList& jobs);

namespace Figures {

/// The turn that makes a model walk in one of the game's 16 screen directions: 0 is up, 4 left, 8 down and 12 right.
float TurnOfFacing(int facing);

}  // namespace Figures
}  // namespace Kelvane::Bake
