/*
 * Keeps the models and materials read from model files and builds figures from them. Load parses a
 * text, stores a model's statement unevaluated and turns a material into a Finish at once. Build
 * words its arguments as a statement, as if the call stood in a model file, and leaves the rest to
 * Assembler. Loading must be finished before other threads call Build, since the lock covers the
 * sculpture cache alone.
 */
#include "bake/figures/ModelLibrary.h"

#include <fmt/format.h>

#include "bake/core/Image.h"
#include "bake/core/TextFile.h"
#include "bake/figures/Assembler.h"
#include "bake/figures/Expression.h"

namespace Kelvane::Bake::Figures {
namespace {

const std::string& ValueOf(const Statement::Option& option, size_t index) {
  if (index >= option.values.size()) throw std::runtime_error(fmt::format("'{}' needs more values", option.name));
  return option.values[index];
}

float NumberOf(const Statement::Option& option, size_t index) {
  return EvaluateExpression(ValueOf(option, index), [](std::string_view) { return std::nullopt; });
}

/// "#a0522d" in linear light.
glm::vec3 ParseColor(std::string_view text) {
  const auto color = ParseRgb(text, "#");
  if (!color) throw std::runtime_error(fmt::format("'{}' is not a colour such as #a0522d", text));
  return SrgbToLinear(*color);
}

void Apply(const Statement::Option& option, Finish& finish) {
  const std::string& name = option.name;
  if (name == "color") {
    finish.color = ParseColor(ValueOf(option, 0));
    // One value sets both colours alike. The line above has already thrown if the list is empty,
    // so back() has something to return.
    finish.secondColor = ParseColor(option.values.back());
  } else if (name == "pattern") {
    finish.pattern = FindPattern(ValueOf(option, 0));
    finish.patternSize = NumberOf(option, 1);
    if (!finish.pattern || finish.patternSize <= 0) throw std::runtime_error("unknown pattern, or one without a size");
  } else if (name == "dust") {
    finish.dustColor = ParseColor(ValueOf(option, 0));
    finish.dust = NumberOf(option, 1);
  } else if (name == "hem") {
    finish.hemColor = ParseColor(ValueOf(option, 0));
    finish.hem = NumberOf(option, 1);
  } else if (name == "veins") {
    finish.veins = ParseColor(ValueOf(option, 0));
  } else if (name == "metal" || name == "owner") {
    (name == "metal" ? finish.metal : finish.owner) = true;
  } else if (name == "relief" || name == "wear") {
    (name == "relief" ? finish.relief : finish.wear) = NumberOf(option, 0);
  } else if (name == "gloss" || name == "glow") {
    (name == "gloss" ? finish.gloss : finish.glow) = NumberOf(option, 0);
  } else if (name != "like") {
    throw std::runtime_error(fmt::format("a material has no '{}'", name));
  }
}

}  // namespace

ModelLibrary::ModelLibrary(const std::vector<std::filesystem::path>& paths) {
  for (const std::filesystem::path& path : paths) {
    for (const auto& file : is_directory(path) ? FilesBelow(path, ".model") : std::vector{path}) {
      Load(ReadFile(file), file.filename().string());
    }
  }
}

void ModelLibrary::Load(std::string_view text, std::string_view fileName) {
  for (Statement& statement : ParseModelScript(text, fileName)) {
    if ((statement.verb != "model" && statement.verb != "material") || statement.values.size() != 1) {
      throw ModelError(statement.place, "expected 'model Name' or 'material name'");
    }
    const std::string name = statement.values.front();
    // Models and materials share one set of names, across files too. What stood before a faulty
    // statement stays loaded.
    if (_models.contains(name) || _materials.contains(name)) {
      throw ModelError(statement.place, fmt::format("'{}' is defined twice", name));
    }
    if (statement.verb == "model") {
      _models.emplace(name, std::move(statement));
    } else {
      AtPlaceOf(statement, [&] { AddMaterial(statement); });
    }
  }
}

void ModelLibrary::AddMaterial(const Statement& statement) {
  Finish finish;
  if (const Statement::Option* like = statement.Find("like")) {
    const auto base = _materials.find(ValueOf(*like, 0));
    if (base == _materials.end()) throw std::runtime_error(fmt::format("unknown material '{}'", like->values[0]));
    // The base is copied before the other options are applied, so `like` may stand anywhere among
    // them, and the base keeps its own values.
    finish = _finishes[static_cast<size_t>(base->second)];
  }
  for (const Statement::Option& option : statement.options) Apply(option, finish);
  // The index is taken before push_back. Entry 0 is the default Finish, so the first material gets
  // 1. A float holds whole numbers exactly up to 2^24.
  _materials[statement.values.front()] = static_cast<float>(_finishes.size());
  _finishes.push_back(finish);
}

Figure ModelLibrary::Build(std::string_view model, const Parameters& parameters, std::string_view material) const {
  Statement call{.place = "the baker", .verb = std::string(model)};
  // Values become text, as they would be in a file: level 3 turns into `level=3`.
  for (const auto& [name, value] : parameters) call.assignments.push_back({name, fmt::format("{}", value)});
  if (!material.empty()) call.options.push_back({"in", {std::string(material)}});
  return Assembler(*this).Assemble(call);
}

std::shared_ptr<const Shape> ModelLibrary::Sculpture(std::vector<Lump> lumps, int fineness) const {
  {
    const std::lock_guard lock(_sculptedMutex);
    for (const Sculpted& known : _sculpted) {
      if (known.fineness == fineness && known.lumps == lumps) return known.shape;
    }
  }
  // Sculpting happens outside the lock so that other threads need not wait for it. Two of them may
  // therefore make the same shape at once; both entries are then stored, and later searches return
  // the first.
  auto shape = std::make_shared<const Shape>(Sculpt(lumps, fineness));
  const std::lock_guard lock(_sculptedMutex);
  _sculpted.push_back({std::move(lumps), fineness, shape});
  return shape;
}

}  // namespace Kelvane::Bake::Figures
