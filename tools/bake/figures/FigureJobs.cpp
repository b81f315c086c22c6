/*
 * Registers the jobs that turn models into atlases. When a job runs, it loads its two model
 * folders, and its sprite function describes every picture as a closure in a SpriteBatch, which
 * renders them in parallel. The sprites are then packed and written as a picture, a table and, if
 * there is one, an extra mask. The closures refer to the loaded library, so a batch must be
 * rendered while that library is alive.
 */
#include "bake/figures/FigureJobs.h"

#include <cmath>

#include <fmt/format.h>

#include "bake/figures/FieldSprite.h"
#include "bake/figures/ModelLibrary.h"

namespace Kelvane::Bake {
namespace Figures {
namespace {

constexpr const char* kCode = "tools/bake/figures";
constexpr const char* kCommonModels = "data/Art/Models/Common";
constexpr const char* kFieldModels = "data/Art/Models/Field";
constexpr const char* kFactionModels = "data/Art/Models/Factions";

// With the walk frames, this fixes the numbering of unit sprites: 16 * 8 = 128 for each set.
constexpr int kFacings = 16;
constexpr int kWalkFrames = 8;
constexpr std::string_view kUnits[] = {"Fighter", "Runner", "Berserk"};
// Multiplies the shot's resolution in FieldSprite: 2.5 * 1.1 = 2.75 pixels for each model unit.
constexpr float kUnitMagnification = 1.1f;
constexpr Shot kUnitShot{.pixelsPerUnit = 2.5f, .outline = 1.5f, .occlusionReach = 3.6f};

/// Low levels are drawn larger than they are modelled, or the units would dwarf them.
constexpr float kLevelMagnifications[] = {1.5f, 1.41f, 1.32f, 1.22f, 1.15f};
constexpr Shot kBuildingShot{.pixelsPerUnit = 2.5f, .samples = 4, .outline = 1.4f};

// The sprite's name in the atlas and the model it shows are separate, as they often differ.
struct BuildingKind {
  std::string_view sprite;
  std::string_view model;
};
constexpr BuildingKind kBuildings[] = {
    {"FightersBarracks", "Town"},
    {"FightersFortress", "Fort"},
    {"RunnersBarracks", "Stable"},
    {"BerserksBarracks", "Forge"},
    {"FightersTower", "Cannon"},
    {"FightersBunker", "Outpost"},
    {"AncientGenerator", "AncientGenerator"},
    {"SandGenerator", "SandGenerator"},
    {"FireGenerator", "FireGenerator"},
    {"NorthernGenerator", "NorthernGenerator"},
    {"SwampGenerator", "SwampGenerator"},
};

struct Faction {
  std::string_view name;
  glm::vec3 portraitColor;
};
// Must keep static storage: the carousel jobs hold references to these entries until they run.
constexpr Faction kFactions[] = {
    {"Barbarians", Rgb(0xe52d2d)},
    {"Assassins", Rgb(0xffc814)},
    {"Druids", Rgb(0x78c030)},
    {"Necromancers", Rgb(0xa570e8)},
};
constexpr int kIdleFrames = 8;

/// One of the three figures that each faction has in the carousel. Its model is named "<Faction><model>".
struct Role {
  // Becomes the sprite's name without the faction, which is told by the atlas it lies in.
  std::string_view sprite;
  std::string_view model;
  float interfaceUnits;  // for each model unit
  float turn;
};
constexpr Role kRoles[] = {
    {"Warlord", "Warlord", 4.0f, -14},
    {"Soldier_A", "SoldierA", 2.4f, 20},
    {"Soldier_B", "SoldierB", 2.4f, -22},
};
constexpr float kCarouselPixelsPerUnit = 1.5f;
constexpr float kCarouselElevation = 11;

constexpr float kPortraitUnits = 160;
constexpr float kPortraitPixelsPerUnit = 2.5f;
constexpr glm::vec4 kPortraitWindow(-20, 79, 20, 119);

/// Sprites that are described first and then rendered side by side.
class SpriteBatch {
 public:
  // Only stores the closure. Whatever it refers to has to last until RenderAll.
  void Add(std::function<AtlasSprite()> render) { _renders.push_back(std::move(render)); }

  // Each result goes into the slot of its closure, so the sprites come out in the order they were
  // added, whichever finishes first.
  std::vector<AtlasSprite> RenderAll() const {
    std::vector<AtlasSprite> sprites(_renders.size());
    ParallelFor(static_cast<int>(sprites.size()), [&](int i) { sprites[i] = _renders[i](); });
    return sprites;
  }

 private:
  std::vector<std::function<AtlasSprite()>> _renders;
};

// Stays below 1, so a loop doesn't show its first pose twice: the last of 8 frames gets 7/8.
float Phase(int frame, int frames) { return static_cast<float>(frame) / static_cast<float>(frames); }

// One index covers facing and frame, with the frame running fastest: sprite 035 is facing 4, frame
// 3, since 4 * 8 + 3 = 35.
void AddUnitSet(SpriteBatch& batch, const ModelLibrary& models, std::string_view unit, bool leader) {
  for (int index = 0; index < kFacings * kWalkFrames; ++index) {
    // The index is captured by value because the closure runs after the loop has ended.
    batch.Add([=, &models] {
      Shot shot = kUnitShot;
      // Has to come before the pose, which passes the same turn to the model as its heading.
      shot.turn = TurnOfFacing(index / kWalkFrames);
      const Parameters pose{
          {"phase", Phase(index % kWalkFrames, kWalkFrames)}, {"leader", leader}, {"heading", shot.turn}};
      const std::string name = fmt::format("Unit_{}{}_{:03}", unit, leader ? "Leader" : "", index);
      return FieldSprite(name, models.Build(unit, pose), shot, kUnitMagnification);
    });
  }
}

void AddBuildingSet(SpriteBatch& batch, const ModelLibrary& models, const BuildingKind& kind) {
  // Levels count from 1 in the sprite's name and in the model, but from 0 in the table: level 3 is
  // drawn at 1.32.
  for (int level = 1; level <= std::ssize(kLevelMagnifications); ++level) {
    batch.Add([=, &models] {
      const std::string name = fmt::format("Building_{}_{:03}", kind.sprite, level);
      return FieldSprite(name, models.Build(kind.model, {{"level", level}}), kBuildingShot,
                         kLevelMagnifications[level - 1]);
    });
  }
}

// Yields 11 * 5 = 55 building sprites, then 3 * 2 * 128 = 768 unit sprites.
std::vector<AtlasSprite> ObjectSprites(const ModelLibrary& models) {
  SpriteBatch batch;
  for (const BuildingKind& kind : kBuildings) AddBuildingSet(batch, models, kind);
  for (const std::string_view unit : kUnits) {
    for (const bool leader : {false, true}) AddUnitSet(batch, models, unit, leader);
  }
  return batch.RenderAll();
}

std::vector<AtlasSprite> CarouselSprites(const ModelLibrary& models, std::string_view faction) {
  SpriteBatch batch;
  for (int frame = 0; frame < kIdleFrames; ++frame) {
    for (const Role& role : kRoles) {
      batch.Add([=, &models] {
        const Figure figure =
            models.Build(fmt::format("{}{}", faction, role.model), {{"phase", Phase(frame, kIdleFrames)}});
        // A warlord is rendered at 4 * 1.5 = 6 pixels for each model unit, but the sprite is
        // declared below as having 1.5 pixels for each interface unit, so a model unit covers 4
        // interface units.
        const Shot shot{.pixelsPerUnit = role.interfaceUnits * kCarouselPixelsPerUnit,
                        .elevation = kCarouselElevation,
                        .turn = role.turn,
                        .outline = 1.2f,
                        .occlusionReach = 11,
                        .halo = 2};
        return Render(figure, shot).Sprite(fmt::format("{}_{:03}", role.sprite, frame), kCarouselPixelsPerUnit);
      });
    }
  }
  return batch.RenderAll();
}

// A portrait's model brings its own backdrop.
std::vector<AtlasSprite> PortraitSprites(const ModelLibrary& models) {
  // The window is 40 model units wide, so this comes to 160 * 2.5 / 40 = 10 pixels for each unit,
  // and a picture 400 pixels wide.
  constexpr Shot kShot{
      .pixelsPerUnit = kPortraitUnits * kPortraitPixelsPerUnit / (kPortraitWindow.z - kPortraitWindow.x),
      .elevation = 0,
      .samples = 4,
      .outline = 0,
      .halo = 1.2f,
      .shadow = false,
      .window = kPortraitWindow};
  SpriteBatch batch;
  for (const Faction& faction : kFactions) {
    batch.Add([=, &models] {
      const Rendering rendering = Render(models.Build(fmt::format("{}Portrait", faction.name)), kShot);
      // The faction's colour is baked in here, and the sprite gets only the finished picture,
      // without the mask.
      const Image picture = Tinted({.image = rendering.figure, .extra = rendering.extra}, faction.portraitColor);
      return AtlasSprite{fmt::format("Portrait_{}", faction.name), picture, kPortraitPixelsPerUnit};
    });
  }
  return batch.RenderAll();
}

struct AtlasJob {
  std::string resource;
  // Kept as a bare pointer until the job runs, so it must point to a constant such as those above.
  const char* modelFolder;
  std::function<std::vector<AtlasSprite>(const ModelLibrary&)> sprites;
  float seconds;
  bool coarseMask = false;
};

/// The extra picture at half size. Bright pixels count most, and their values spread into the dark and empty ones
/// around them; otherwise cloth would get an untinted rim.
Image CoarseMask(const Atlas& atlas) {
  // Small enough to hardly change a pixel that has weight of its own. Where that weight is 0, the
  // neighbours are all there is, and dividing by the weight restores their full value: 0.01v /
  // 0.01 = v.
  constexpr float kSpread = 0.02f;
  const glm::ivec2 size = atlas.extra.Size() / 2;
  // Weighting before the reduction makes dark pixels count little in the average: a green of 0.5
  // weighs 0.25, a green of 1 weighs 1.
  const Image weighted = Image::Generate(atlas.extra.Width(), atlas.extra.Height(), [&](int x, int y) {
                           return Premultiplied(atlas.extra.At(x, y), std::pow(atlas.image.At(x, y).g, 2.0f));
                         }).Resized(size.x, size.y);
  const Image around = weighted.Blurred(1);
  return Image::Generate(size.x, size.y, [&](int x, int y) {
    return Premultiplied(StraightColor(weighted.At(x, y) + around.At(x, y) * kSpread));
  });
}

void WriteAtlas(JobOutput& out, const AtlasJob& job, const Atlas& atlas) {
  out.Png(job.resource, atlas.image);
  out.Text(job.resource + ".atlas", atlas.table);
  // An atlas without a mask gets no "_Extra" file.
  if (atlas.extra.Pixels().empty()) return;
  out.Png(job.resource + "_Extra", job.coarseMask ? CoarseMask(atlas) : atlas.extra);
}

void Add(JobList& jobs, const AtlasJob& job) {
  const std::vector<std::filesystem::path> sources{jobs.Source(kCommonModels), jobs.Source(job.modelFolder)};
  // Captures copies of the job and its paths, since it runs after this function has returned. The
  // models are loaded only then.
  const auto run = [=](JobOutput& out) { WriteAtlas(out, job, PackAtlas(job.sprites(ModelLibrary(sources)))); };
  // The folders read above are also declared as inputs here; the two lists must agree.
  jobs.Add({job.resource, {kCode, kCommonModels, job.modelFolder}, run, job.seconds});
}

}  // namespace

// The ground is foreshortened, so a diagonal on the screen is steeper on the ground.
float TurnOfFacing(int facing) {
  // Splits the screen direction into sideways and depth parts and stretches the depth by the
  // camera's elevation. Facing 0 gives a half turn, away from the viewer, 4 gives -90, and 8 gives
  // 0. These keep their angles; only the diagonals change.
  const float angle = glm::radians(360 * Phase(facing, kFacings));
  return glm::degrees(std::atan2(-std::sin(angle), -std::cos(angle) / std::sin(glm::radians(kFieldElevation))));
}

}  // namespace Figures

void AddFigureJobs(JobList& jobs) {
  using namespace Figures;
  Add(jobs, {"Textures/Level_GP_Objects", kFieldModels, ObjectSprites, 55});
  Add(jobs, {"Textures/Faction_UI_Portraits", kFactionModels, PortraitSprites, 6});
  for (const Faction& faction : kFactions) {
    // Captures a reference to the table's entry, not to the loop's own variable, so it stays valid
    // after the loop.
    const auto sprites = [&faction](const ModelLibrary& models) { return CarouselSprites(models, faction.name); };
    // All four are in memory at once, and figures this large lose nothing to a coarser mask.
    Add(jobs, {fmt::format("Textures/Faction_UI_{}", faction.name), kFactionModels, sprites, 28, true});
  }
}

}  // namespace Kelvane::Bake
