/*
 * Finds content files in an ordered list of folders and keeps one shared copy for each type and
 * path. A load takes its slot from the table under the mutex, then reads the file outside it, so
 * different resources load side by side. A background load is the same Load on a thread of its
 * own, with a future for its result. The table itself holds a reference, so a resource stays until
 * it is unloaded, the roots change or UnloadUnused finds no other holder.
 */
#include "platform/core/Resources.h"

#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/core/Immortal.h"
#include "platform/core/Log.h"

namespace Kelvane {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path> RootsBesideProgram() {
  std::error_code ignored;
  // For /w/out/release/bin/game this is /w/out/release, which gives /w/out/release/data and
  // /w/out/content.
  const fs::path presetFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
  return {presetFolder / "data", presetFolder.parent_path() / "content"};
}

/// Whoever asks first loads; anybody else who wants the same resource waits for that load.
struct Slot {
  std::once_flag loaded;
  std::shared_ptr<void> resource;
};

struct Library {
  std::mutex mutex;
  std::vector<fs::path> roots = RootsBesideProgram();
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Slot>> slots;
  std::atomic<bool> repeatable = false;
};

Library& TheLibrary() { return Immortal<Library>(); }

bool StaysInside(std::string_view path) {
  // An absolute path would replace the root it is joined to, and a NUL would cut the file name
  // short. Below, ".." is refused as a whole step only, so "a..b" passes.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  const fs::path steps(path);
  return std::find(steps.begin(), steps.end(), "..") == steps.end();
}

}  // namespace

std::shared_ptr<TextResource> TextResource::FromFile(const fs::path& file, std::string_view path) {
  std::string why;
  auto text = Files::Read(file, Files::kDataFile, &why);
  if (text) return std::make_shared<TextResource>(std::move(*text));
  Log::Error("The resource \"{}\" can't be read from {}: {}", path, file.string(), why);
  // Not null, so Load keeps it like any other result, and the file isn't tried again until the
  // resource is unloaded.
  return std::make_shared<TextResource>(TextResource{.fault = std::move(why)});
}

struct PendingResource::Job {
  std::shared_future<std::shared_ptr<void>> result;
};

bool PendingResource::IsDone() const {
  if (!_job) return true;
  if (TheLibrary().repeatable) _job->result.wait();
  return _job->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<void> PendingResource::Result() const { return _job ? _job->result.get() : nullptr; }

std::vector<fs::path> Resources::Roots() {
  const std::scoped_lock lock(TheLibrary().mutex);
  return TheLibrary().roots;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
  const std::scoped_lock lock(TheLibrary().mutex);
  TheLibrary().roots = std::move(roots);
  // What was found in the old folders must not answer for the new ones. Holders keep their
  // resources, and a load under way finishes in its own slot.
  TheLibrary().slots.clear();
}

void Resources::Overlay(const fs::path& folder) {
  auto roots = Roots();
  roots.insert(roots.begin(), folder);
  SetRoots(std::move(roots));
}

std::optional<fs::path> Resources::Locate(std::string_view path, std::span<const char* const> extensions) {
  if (!StaysInside(path)) return std::nullopt;
  // The folder counts before the extension: a .txt in the first folder wins over a .json in the
  // second.
  for (const fs::path& root : Roots()) {
    for (const char* extension : extensions) {
      fs::path file = root / (std::string(path) + extension);
      if (std::error_code ignored; fs::is_regular_file(file, ignored)) return file;
    }
  }
  return std::nullopt;
}

std::shared_ptr<void> Resources::Load(const Kind& kind, std::string_view path) {
  std::shared_ptr<Slot> slot;
  {
    // Held for the lookup only: Locate takes the same mutex through Roots and would deadlock if it
    // were still locked.
    const std::scoped_lock lock(TheLibrary().mutex);
    auto& entry = TheLibrary().slots[{kind.type, std::string(path)}];
    if (!entry) entry = std::make_shared<Slot>();
    slot = entry;
  }
  std::call_once(slot->loaded, [&] {
    if (const auto file = Locate(path, kind.extensions)) slot->resource = kind.fromFile(*file, path);
  });
  // A resource that is missing now may be there next time.
  if (!slot->resource) Unload(kind.type, path);
  return slot->resource;
}

PendingResource Resources::LoadAsync(const Kind& kind, std::string_view path) {
  PendingResource pending;
  // The path is copied because the caller's view may be gone before the thread reads it. Dropping
  // the last copy of the job waits for the load to end.
  pending._job = std::make_shared<PendingResource::Job>(
      std::async(std::launch::async, [kind, path = std::string(path)] { return Load(kind, path); }));
  return pending;
}

void Resources::Unload(std::type_index type, std::string_view path) {
  const std::scoped_lock lock(TheLibrary().mutex);
  TheLibrary().slots.erase({type, std::string(path)});
}

void Resources::UnloadUnused() {
  const auto isUnused = [](const auto& entry) {
    // A second owner of the slot is a load under way, so its resource is left alone.
    return entry.second.use_count() == 1 && entry.second->resource.use_count() <= 1;
  };
  const std::scoped_lock lock(TheLibrary().mutex);
  // Freeing an atlas leaves its texture unused, hence the rounds.
  while (std::erase_if(TheLibrary().slots, isUnused) > 0) {
  }
}

void Resources::SetRepeatable(bool repeatable) { TheLibrary().repeatable = repeatable; }

}  // namespace Kelvane
