// The atlases that are drawn in SVG: the interface and the particles.
#pragma once

#include "bake/core/Job.h"

namespace Kelvane::Bake {

void AddInterfaceJobs(JobList& jobs);

}  // namespace Kelvane::Bake
