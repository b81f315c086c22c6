/*
 * Turns each script file of backdrops into a job that paints its blocks into pictures. A block's
 * heading sets up the panorama, and its lines are then painted in the order they are written, each
 * by the brush its verb names, so later lines see and cover what earlier ones left. Blurring comes
 * last, over the whole picture.
 */
#include "bake/backdrop/BackdropJobs.h"

#include <map>

#include <fmt/format.h>

#include "bake/backdrop/Brushes.h"
#include "bake/core/TextFile.h"

namespace Kelvane::Bake {
namespace {

constexpr std::string_view kFolder = "data/Art/Backdrops";
constexpr const char* kModelFolders[] = {"data/Art/Models/Common", "data/Art/Models/Field", "data/Art/Models/Props",
                                         "data/Art/Models/Backdrops"};
constexpr float kSecondsPerFile = 20;
constexpr int kJpegQuality = 94;

const std::map<std::string_view, void (*)(Brushwork&)> kBrushes = {
    {"sky", PaintSky},         {"stars", PaintStars}, {"glow", PaintGlow},
    {"clouds", PaintClouds},   {"mist", PaintMist},   {"sunbeams", PaintSunbeams},
    {"terrain", PaintTerrain}, {"grass", PaintGrass}, {"prop", PaintProps}};

/// The dice follow from what a line says, so that changing one line leaves what the others paint alone.
Dice DiceFor(const ScriptLine& line) {
  // Two lines that agree in verb, x, y and near roll the same numbers, while a change to another
  // setting, such as a colour, keeps the dice as they were.
  return Dice(fmt::format("{} {} {} {}", line.verb, line.Text("x"), line.Text("y"), line.Text("near")));
}

void BakeBackdrop(const ScriptBlock& backdrop, const Figures::ModelLibrary& models, JobOutput& output) {
  const ScriptLine& heading = backdrop.heading;
  heading.Allow("width density spacing light air blur");
  Panorama panorama(heading);
  for (const ScriptLine& line : backdrop.lines) {
    const auto brush = kBrushes.find(line.verb);
    // The brush is called through the iterator below, so this relies on Refuse not returning.
    if (brush == kBrushes.end()) line.Refuse(fmt::format("\"{}\" cannot be painted", line.verb));
    Brushwork work{line, panorama, models, DiceFor(line)};
    brush->second(work);
  }
  // The heading gives the blur in panorama units; times the density it is in pixels, so the look
  // doesn't change with the resolution.
  const Image picture = panorama.image.Blurred(heading.Number("blur", 0) * panorama.density);
  if (heading.HasWord("opaque")) {
    output.Jpeg(heading.Word(0), picture, kJpegQuality);
  } else {
    output.Png(heading.Word(0), picture);
  }
}

}  // namespace

void AddBackdropJobs(JobList& jobs) {
  std::vector<std::filesystem::path> modelPaths;
  for (const char* folder : kModelFolders) modelPaths.push_back(jobs.Source(folder));

  for (const auto& file : FilesBelow(jobs.Source(kFolder))) {
    Job job{.name = fmt::format("Backdrops/{}", file.stem().string()),
            .inputs = {fmt::format("{}/{}", kFolder, file.filename().string()), "tools/bake/backdrop",
                       "tools/bake/figures"},
            .seconds = kSecondsPerFile};
    job.inputs.insert(job.inputs.end(), std::begin(kModelFolders), std::end(kModelFolders));
    // The path and the folders are captured by value, because the loop's variables are gone once
    // the job runs later.
    job.run = [file, modelPaths](JobOutput& output) {
      const Figures::ModelLibrary models(modelPaths);
      for (const ScriptBlock& backdrop : ReadScript(file, "backdrop")) BakeBackdrop(backdrop, models, output);
    };
    jobs.Add(std::move(job));
  }
}

}  // namespace Kelvane::Bake
