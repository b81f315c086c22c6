// The landscapes behind the menus: one job for each file in data/Art/Backdrops.
#pragma once

#include "bake/core/Job.h"

namespace Kelvane::Bake {

void AddBackdropJobs(JobList& jobs);

}  // namespace Kelvane::Bake
