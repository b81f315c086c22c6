/*
 * Works out which jobs need a run, runs them in parallel and reports on each. PlanTasks compares a
 * hash of a job's inputs with the receipt of its last run, and only stale, incomplete or forced
 * jobs become tasks. Task::Run publishes the results, deletes files that the job no longer writes
 * and renews the receipt last. Planning happens before the parallel part, whose tasks all report
 * to one Progress.
 */
#include "bake/core/Baker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "bake/core/Noise.h"
#include "bake/core/TextFile.h"

namespace Kelvane::Bake {
namespace {

namespace fs = std::filesystem;

// Part of each fingerprint, so a change in this folder makes all jobs stale.
constexpr const char* kSharedCode = "tools/bake/core";
constexpr const char* kReceiptFolder = ".receipts";

/// Hashes contents and not dates, so that switching branches or cloning afresh bakes nothing anew.
class Fingerprints {
 public:
  explicit Fingerprints(fs::path projectFolder) : _projectFolder(std::move(projectFolder)) {}

  std::string Of(const Job& job) {
    uint64_t hash = OfInput(kSharedCode);
    for (const std::string& input : job.inputs) hash = HashBytes(std::to_string(OfInput(input)), hash);
    return fmt::format("{:016x}", hash);
  }

 private:
  // Remembers each result, as jobs may share inputs. The relative path is hashed along with the
  // contents, so a renamed file counts as a change; for an input that is itself a file, that path
  // is ".".
  uint64_t OfInput(const std::string& input) {
    if (const auto known = _known.find(input); known != _known.end()) return known->second;
    const fs::path path = _projectFolder / input;
    uint64_t hash = HashBytes(input);
    for (const fs::path& file : fs::is_directory(path) ? FilesBelow(path) : std::vector{path}) {
      hash = HashBytes(ReadFile(file), HashBytes(file.lexically_relative(path).string(), hash));
    }
    return _known[input] = hash;
  }

  fs::path _projectFolder;
  std::map<std::string, uint64_t> _known;
};

/// What a job was last made from and what it wrote; on disk, one value a line.
struct Receipt {
  std::string fingerprint;
  std::set<std::string> files;

  // A missing file gives an empty fingerprint, which never equals the 16 digits from
  // Fingerprints::Of, so the job runs.
  static Receipt Read(const fs::path& path) {
    Receipt receipt;
    std::ifstream stream(path);
    std::getline(stream, receipt.fingerprint);
    for (std::string line; std::getline(stream, line);) receipt.files.insert(line);
    return receipt;
  }
};

struct Task {
  const Job& job;
  std::string fingerprint;
  Receipt previous;

  static std::string ReceiptName(const Job& job) { return fmt::format("{}/{}.txt", kReceiptFolder, job.name); }

  // Checks that the earlier files exist, not what they contain.
  bool IsUpToDate(const fs::path& contentFolder) const {
    const auto exists = [&](const std::string& file) { return fs::exists(contentFolder / file); };
    return previous.fingerprint == fingerprint && std::ranges::all_of(previous.files, exists);
  }

  // If the job throws, nothing has been published yet, and the old files and receipt stay.
  void Run(const fs::path& contentFolder) const {
    JobOutput output(contentFolder);
    job.run(output);
    const std::set<std::string> files = output.Publish();
    for (const std::string& old : previous.files) {
      if (!files.contains(old)) fs::remove(contentFolder / old);
    }
    // Staged after the first Publish, so the receipt does not list itself. As it is written last,
    // a run cut short after a change of inputs leaves the old fingerprint, and the job is baked
    // again.
    output.Text(ReceiptName(job), fmt::format("{}\n{}", fingerprint, fmt::join(files, "\n")));
    output.Publish();
  }
};

std::vector<Task> PlanTasks(const JobList& jobs, const BakeSettings& settings) {
  std::vector<const Job*> chosen = jobs.Matching(settings.patterns);
  if (chosen.empty() && !settings.patterns.empty()) throw std::invalid_argument("no job has such a name; try --list");
  // A long job that starts last would hold up the end, so the largest `seconds` come first.
  std::ranges::stable_sort(chosen, std::greater{}, &Job::seconds);

  Fingerprints fingerprints(settings.projectFolder);
  std::vector<Task> tasks;
  for (const Job* job : chosen) {
    Task task{*job, fingerprints.Of(*job), Receipt::Read(settings.contentFolder / Task::ReceiptName(*job))};
    if (settings.force || !task.IsUpToDate(settings.contentFolder)) tasks.push_back(std::move(task));
  }
  return tasks;
}

class Stopwatch {
 public:
  float Seconds() const { return std::chrono::duration<float>(std::chrono::steady_clock::now() - _start).count(); }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class Progress {
 public:
  explicit Progress(size_t total) : _total(total) {}

  void Succeeded(const Job& job, float seconds) {
    // Tasks finish on several threads; the lock keeps the count and its printed line together.
    const std::lock_guard lock(_mutex);
    fmt::print("[{}/{}] {} ({:.1f} s)\n", ++_finished, _total, job.name, seconds);
    std::fflush(stdout);
  }

  void Failed(const Job& job, std::string_view reason) {
    const std::lock_guard lock(_mutex);
    ++_failures;
    fmt::print(stderr, "[{}/{}] {} FAILED: {}\n", ++_finished, _total, job.name, reason);
  }

  // Takes no lock, so call it once the tasks are done.
  bool Conclude() const {
    if (_total == 0) {
      fmt::print("The content is up to date.\n");
    } else {
      fmt::print("Baked {} of {} jobs in {:.1f} s.\n", _total - _failures, _total, _stopwatch.Seconds());
    }
    return _failures == 0;
  }

 private:
  const size_t _total;
  size_t _finished = 0;
  size_t _failures = 0;
  Stopwatch _stopwatch;
  std::mutex _mutex;
};

}  // namespace

bool BakeJobs(const JobList& jobs, const BakeSettings& settings) {
  const std::vector<Task> tasks = PlanTasks(jobs, settings);
  Progress progress(tasks.size());
  ParallelFor(static_cast<int>(tasks.size()), [&](int index) {
    const Task& task = tasks[index];
    const Stopwatch stopwatch;
    try {
      task.Run(settings.contentFolder);
      progress.Succeeded(task.job, stopwatch.Seconds());
    } catch (const std::exception& error) {
      progress.Failed(task.job, error.what());
    }
  });
  return progress.Conclude();
}

}  // namespace Kelvane::Bake
