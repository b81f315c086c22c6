// The areas of the baker. Each has a folder beside this file and one function that adds its jobs.
#pragma once

#include "bake/backdrop/BackdropJobs.h"
#include "bake/core/Job.h"
#include "bake/figures/FigureJobs.h"
#include "bake/interface/InterfaceJobs.h"
#include "bake/land/LandJobs.h"
#include "bake/sound/SoundJobs.h"

namespace Kelvane::Bake {

inline void AddAllJobs(JobList& jobs) {
  // Units, buildings and warlords
  AddFigureJobs(jobs);

  // Battlefields and campaign maps
  AddLandJobs(jobs);

  // Interface, particles, backdrops and sound
  AddInterfaceJobs(jobs);
  AddBackdropJobs(jobs);
  AddSoundJobs(jobs);
}

}  // namespace Kelvane::Bake
