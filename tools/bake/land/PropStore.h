// The pictures of trees, rocks and other props. Each is rendered once and then shared by all landscapes.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "bake/figures/ModelLibrary.h"
#include "bake/figures/Renderer.h"
#include "bake/land/Grid.h"

namespace Kelvane::Bake::Land {

struct PropPicture {
  Figures::Rendering rendering;
  /// Half the width and the height of what is drawn above the ground, in world units.
  float radius = 0;
  float height = 0;
};

/// May be used from several threads. A prop is named "Model", or "Model:material" to make it of that material.
class PropStore {
 public:
  explicit PropStore(std::vector<std::filesystem::path> modelPaths) : _modelPaths(std::move(modelPaths)) {}

  /// Variants differ in the model's `seed`.
  std::shared_ptr<const PropPicture> Picture(const std::string& prop, int variant, float scale, float pixelsPerUnit);

  /// A bay of `prop` between each two of `piers`, given as x, y in the plan and the ground's height above
  /// the water. Its origin is on the water, under the first.
  std::shared_ptr<const PropPicture> Bridge(const std::string& prop, std::span<const vec3> piers, float width,
                                            float pixelsPerUnit);

 private:
  struct Entry {
    std::once_flag rendered;
    std::shared_ptr<const PropPicture> picture;
  };

  Figures::Figure Build(const std::string& prop, const Figures::Parameters& parameters);

  std::vector<std::filesystem::path> _modelPaths;
  std::once_flag _loaded;
  std::unique_ptr<Figures::ModelLibrary> _models;
  std::mutex _mutex;
  std::map<std::tuple<std::string, int, float, float>, Entry> _entries;
};

}  // namespace Kelvane::Bake::Land
