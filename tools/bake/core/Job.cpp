/*
 * Keeps a job's files under other names until it has succeeded, and holds the list of jobs. Each
 * file is staged in its final folder; Publish renames them all, and the destructor removes what
 * was not published. All writing must be finished before Publish, which takes no lock.
 */
#include "bake/core/Job.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <fnmatch.h>
#include <unistd.h>

#include "bake/core/ImageFile.h"
#include "bake/core/TextFile.h"

namespace Kelvane::Bake {

JobOutput::~JobOutput() {
  std::error_code ignored;
  for (const std::string& name : _staged) std::filesystem::remove(StagingPath(name), ignored);
}

void JobOutput::Png(std::string_view resource, const Image& image) {
  WritePng(image, Reserve(fmt::format("{}.png", resource)));
}

void JobOutput::Jpeg(std::string_view resource, const Image& image, int quality) {
  WriteJpeg(image, Reserve(fmt::format("{}.jpg", resource)), quality);
}

void JobOutput::PackedAtlas(std::string_view resource, const std::vector<AtlasSprite>& sprites, PackSettings settings) {
  const Atlas atlas = PackAtlas(sprites, settings);
  Png(resource, atlas.image);
  if (!atlas.extra.Pixels().empty()) Png(fmt::format("{}_Extra", resource), atlas.extra);
  Text(fmt::format("{}.atlas", resource), atlas.table);
}

void JobOutput::Text(std::string_view name, std::string_view text) { WriteFile(Reserve(name), text); }

std::filesystem::path JobOutput::Reserve(std::string_view name) {
  const std::lock_guard lock(_mutex);
  std::filesystem::path path = StagingPath(name);
  std::filesystem::create_directories(path.parent_path());
  // Recorded before anything is written, so the destructor also removes a file left half done.
  _staged.emplace(name);
  return path;
}

std::set<std::string> JobOutput::Publish() {
  // Both names share a folder, so the rename replaces an old file in one step.
  for (const std::string& name : _staged) std::filesystem::rename(StagingPath(name), _contentFolder / name);
  return std::exchange(_staged, {});
}

std::filesystem::path JobOutput::StagingPath(std::string_view name) const {
  // The process id keeps two bakes apart: process 41 stages "a.png" as "a.png.41.unfinished".
  return _contentFolder / fmt::format("{}.{}.unfinished", name, getpid());
}

void JobList::Add(Job job) {
  // The name also names the receipt, which two jobs would overwrite in turn.
  if (std::ranges::count(_jobs, job.name, &Job::name) > 0) {
    throw std::logic_error(fmt::format("two jobs are named \"{}\"", job.name));
  }
  _jobs.push_back(std::move(job));
}

std::vector<const Job*> JobList::Matching(const std::vector<std::string>& patterns) const {
  std::vector<const Job*> matches;
  for (const Job& job : _jobs) {
    const auto fits = [&](const std::string& pattern) {
      // The stars on both sides let "tree" match "big_tree_2"; without flags they match slashes
      // too.
      return fnmatch(fmt::format("*{}*", pattern).c_str(), job.name.c_str(), 0) == 0;
    };
    // Points into _jobs, so the result holds only until the next Add.
    if (patterns.empty() || std::ranges::any_of(patterns, fits)) matches.push_back(&job);
  }
  return matches;
}

}  // namespace Kelvane::Bake
