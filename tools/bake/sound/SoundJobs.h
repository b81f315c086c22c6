// The music and the sound effects: one job for each file in data/Sound.
#pragma once

#include "bake/core/Job.h"

namespace Kelvane::Bake {

void AddSoundJobs(JobList& jobs);

}  // namespace Kelvane::Bake
