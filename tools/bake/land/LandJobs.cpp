/*
 * Registers one job for each battlefield, one for each campaign map and one for the fluids.
 * Listing jobs only scans for file names; the maps are parsed and painted when a job's function
 * runs. The battlefield and campaign jobs share one prop store, which they keep alive through
 * their copies of its pointer.
 */
#include "bake/land/LandJobs.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "bake/core/TextFile.h"
#include "bake/figures/DecorFigures.h"
#include "bake/land/BattlefieldTextures.h"
#include "bake/land/Fluids.h"
#include "bake/land/Painting.h"

namespace Kelvane::Bake {
namespace {

using namespace Land;

constexpr const char* kCode = "tools/bake/land";
const std::vector<std::string> kModels = {"data/Art/Models/Common", "data/Art/Models/Props"};

std::vector<std::string> LandscapeInputs(std::vector<std::string> inputs) {
  inputs.insert(inputs.end(), {kCode, "tools/bake/figures", "data/Art/Regions"});
  inputs.insert(inputs.end(), kModels.begin(), kModels.end());
  return inputs;
}

std::vector<AtlasSprite> AnimatedFigures(const JobList& jobs, const Landscape& landscape) {
  std::vector<AtlasSprite> sprites;
  if (landscape.overlord) sprites = Figures::OverlordSprites(jobs, *landscape.overlord);
  if (!landscape.generator.empty()) {
    std::ranges::move(Figures::GeneratorHeadSprites(jobs, landscape.generator), std::back_inserter(sprites));
  }
  return sprites;
}

void AddBattlefields(JobList& jobs, const std::shared_ptr<PropStore>& store) {
  // A file data/Maps/101.map gives the resource Textures/Level_101_GP and also names
  // data/Hosts/Level/101_0.json as a source. Both files must exist under the same stem, because
  // ReadBattlefield takes the scenery from one and the roads from the other.
  for (const auto& file : FilesBelow(jobs.Source("data/Maps"), ".map")) {
    const std::string name = file.stem().string();
    const std::string resource = fmt::format("Textures/Level_{}_GP", name);
    std::vector<std::string> sources = Figures::kDecorFigureInputs;
    sources.push_back(fmt::format("data/Maps/{}.map", name));
    sources.push_back(fmt::format("data/Hosts/Level/{}_0.json", name));
    // Everything is captured by value except the job list, which must therefore still exist when
    // the job runs.
    const auto bake = [=, &jobs](JobOutput& out) {
      const Landscape landscape = ReadBattlefield(jobs.Source("data"), name);
      BakeBattlefield(landscape, *store, AnimatedFigures(jobs, landscape), resource, out);
    };
    jobs.Add({resource, LandscapeInputs(sources), bake, 10});
  }
}

void AddCampaignMaps(JobList& jobs, const std::shared_ptr<PropStore>& store) {
  const std::filesystem::path data = jobs.Source("data");
  for (const auto& file : FilesBelow(data / "Maps", ".campaign")) {
    const std::string name = file.stem().string();
    const std::string resource = fmt::format("Textures/Campaign_{}_UI_Map", name);
    std::vector<std::string> sources{fmt::format("data/Maps/{}.campaign", name)};
    // Which maps a campaign needs is known only once its levels are parsed, since each level takes
    // its region from a battlefield's map. All maps are therefore named as inputs.
    for (const auto& map : FilesBelow(data / "Maps", ".map")) sources.push_back("data/Maps/" + map.filename().string());
    jobs.Add({resource, LandscapeInputs(sources),
              [=](JobOutput& out) { out.Png(resource, Paint(ReadCampaignMap(data, name), *store).picture); }, 25});
  }
}

void BakeFluids(JobOutput& out) {
  out.Png("Textures/Level_GP_Water01", ClearWater());
  out.Png("Textures/Level_GP_Water03", CalmWater());
  out.Png("Textures/Level_GP_Lava02", FlowingLava());
  out.Jpeg("Textures/Campaign_UI_Seabed", Seabed(), 94);
}

}  // namespace

void AddLandJobs(JobList& jobs) {
  std::vector<std::filesystem::path> models;
  models.reserve(std::size(kModels));
  for (const std::string& folder : kModels) models.push_back(jobs.Source(folder));
  const auto store = std::make_shared<PropStore>(std::move(models));
  AddBattlefields(jobs, store);
  AddCampaignMaps(jobs, store);
  // These painters take no arguments and read no map or region, so the code folder is the only
  // input.
  jobs.Add({"Textures/Fluids", {kCode}, BakeFluids});
}

}  // namespace Kelvane::Bake
