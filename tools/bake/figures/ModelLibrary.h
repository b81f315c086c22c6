// The models and materials of a set of model files, and the building of a figure from one of them.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bake/figures/Figure.h"
#include "bake/figures/ModelScript.h"
#include "bake/figures/Sculpture.h"

namespace Kelvane::Bake::Figures {

/// Values for a model's parameters, such as {{"level", 3}}.
using Parameters = std::map<std::string, float, std::less<>>;

/// Once loaded it may be used from several threads. Every fault throws ModelError.
class ModelLibrary {
 public:
  ModelLibrary() = default;
  /// Each path is a ".model" file or a folder of them. A material must be loaded before one that is `like` it.
  explicit ModelLibrary(const std::vector<std::filesystem::path>& paths);

  void Load(std::string_view text, std::string_view fileName);

  /// `material` is for the pieces that name none themselves.
  Figure Build(std::string_view model, const Parameters& parameters = {}, std::string_view material = {}) const;

 private:
  friend class Assembler;

  struct Sculpted {
    std::vector<Lump> lumps;
    int fineness;
    std::shared_ptr<const Shape> shape;
  };

  void AddMaterial(const Statement& statement);
  /// Sculpting is slow, and most sculptures recur in every frame of an animation.
  std::shared_ptr<const Shape> Sculpture(std::vector<Lump> lumps, int fineness) const;

  std::map<std::string, Statement, std::less<>> _models;
  std::vector<Finish> _finishes{Finish{}};
  /// In expressions, a material's name stands for its index in `_finishes`.
  Parameters _materials;
  mutable std::mutex _sculptedMutex;
  mutable std::vector<Sculpted> _sculpted;
};

}  // namespace Kelvane::Bake::Figures
