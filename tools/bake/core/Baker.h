// Runs the jobs whose results are missing or out of date.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/core/Job.h"

namespace Kelvane::Bake {

struct BakeSettings {
  std::filesystem::path projectFolder;
  std::filesystem::path contentFolder;
  /// See JobList::Matching.
  std::vector<std::string> patterns;
  bool force = false;
};

/// Prints a line for each job that it runs. A job that fails keeps its earlier files and does not stop the others.
/// Returns whether all succeeded; throws if the patterns match no job.
bool BakeJobs(const JobList& jobs, const BakeSettings& settings);

}  // namespace Kelvane::Bake
