// The jobs that paint the battlefields, the campaign maps and their fluids.
#pragma once

#include "bake/core/Job.h"

namespace Kelvane::Bake {

void AddLandJobs(JobList& jobs);

}  // namespace Kelvane::Bake
