// A job is one piece of baking: what it is made from, and a function that makes it.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bake/core/Atlas.h"
#include "bake/core/Image.h"

namespace Kelvane::Bake {

/// Where a running job puts its files. They appear in the content folder together, once the job has succeeded.
/// A resource is a path without an extension, such as "Textures/Splash". May be used from several threads.
class JobOutput {
 public:
  explicit JobOutput(std::filesystem::path contentFolder) : _contentFolder(std::move(contentFolder)) {}
  ~JobOutput();

  void Png(std::string_view resource, const Image& image);
  void Jpeg(std::string_view resource, const Image& image, int quality = 90);
  /// Writes "<resource>.png" and "<resource>.atlas", and "<resource>_Extra.png" if a sprite has an extra picture.
  void PackedAtlas(std::string_view resource, const std::vector<AtlasSprite>& sprites, PackSettings settings = {});
  /// `name` includes the extension.
  void Text(std::string_view name, std::string_view text);
  /// For any other format: the path that the job has to write `name` to.
  std::filesystem::path Reserve(std::string_view name);

  /// Moves the files into place and returns their names. The baker calls it.
  std::set<std::string> Publish();

 private:
  std::filesystem::path StagingPath(std::string_view name) const;

  std::filesystem::path _contentFolder;
  std::mutex _mutex;
  std::set<std::string> _staged;
};

struct Job {
  /// Unique; by custom the resource that it makes.
  std::string name;
  /// Every file and folder that the result depends on, from the project's root: its sources in data/ and its code
  /// in tools/bake/. A change to any of them, or to tools/bake/core, runs the job again.
  std::vector<std::string> inputs;
  /// Reports bad input by throwing. The same inputs must give the same bytes.
  std::function<void(JobOutput&)> run;
  /// Roughly how long it takes on one core. Long jobs start first.
  float seconds = 1;
};

class JobList {
 public:
  explicit JobList(std::filesystem::path projectFolder) : _projectFolder(std::move(projectFolder)) {}

  /// Throws if the name is taken.
  void Add(Job job);

  /// The full path of something in the project, such as "data/Art/Interface".
  std::filesystem::path Source(std::string_view path) const { return _projectFolder / path; }

  /// The jobs whose name contains one of the shell patterns; all of them if there is no pattern.
  std::vector<const Job*> Matching(const std::vector<std::string>& patterns) const;

 private:
  std::filesystem::path _projectFolder;
  std::vector<Job> _jobs;
};

}  // namespace Kelvane::Bake
