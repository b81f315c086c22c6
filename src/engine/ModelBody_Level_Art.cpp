// A level's textures and sprite sets, and the colours of its sides.
#include <algorithm>

#include <fmt/format.h>

#include "engine/LevelFile.h"
#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"

namespace Kelvane::Zelt {
namespace {

using Level = ModelBody_Level;

// Gives a level its pictures and the colours of its sides. Two constant tables tie series of
// sprite names to the level's sprite sets. InitSprites reads both through ReadAtlas and
// ReadSeries, and DropArt walks the same tables to empty the sets, so a row added to a table is
// loaded and dropped without further code. The sets hold bare sprite pointers found in the
// atlases, which the level keeps in _objectAtlas and _decorAtlas alongside them. LoadTextures and
// InitColors do not touch the sprites.
constexpr char kObjectAtlas[] = "Textures/Level_GP_Objects";
constexpr int kUnitFrames = ModelHead_LevelUnit::kFacings * ModelHead_LevelUnit::frames;
constexpr size_t kEnemies = 3;

// Ties a region to the texture of its fluid. LoadTextures compares `region` whole and with case,
// so "desert" would not find "Desert".
struct Fluid {
  std::string_view region;
  const char* texture;
};

constexpr char kClearWater[] = "Textures/Level_GP_Water01";
constexpr char kStillWater[] = "Textures/Level_GP_Water03";
constexpr Fluid kFluids[] = {{"Desert", kStillWater}, {"City", kStillWater},
                             {"Swamp", kStillWater},  {"Tropics", kClearWater},
                             {"North", kClearWater},  {"Ruin", kClearWater},
                             {"Stones", kClearWater}, {"Jungle", kClearWater},
                             {"Corals", kClearWater}, {"Lava", "Textures/Level_GP_Lava02"}};

/// The sprites "<prefix>_<three digits>", counted up from `first`.
struct Series {
  // A pointer to member, so that one constant table can name the sets of whichever level is passed
  // in.
  SpriteSet Level::*set;
  std::string_view prefix;
  int first = 1;
  int required = 0;  ///< Exactly this many; with 0, as many as follow each other.
};

constexpr Series kObjectSeries[] = {
    {&Level::spritesetUnitFighter, "Unit_Fighter", 0, kUnitFrames},
    {&Level::spritesetUnitBerserk, "Unit_Berserk", 0, kUnitFrames},
    {&Level::spritesetUnitRunner, "Unit_Runner", 0, kUnitFrames},
    {&Level::spritesetUnitFighterLeader, "Unit_FighterLeader", 0, kUnitFrames},
    {&Level::spritesetUnitBerserkLeader, "Unit_BerserkLeader", 0, kUnitFrames},
    {&Level::spritesetUnitRunnerLeader, "Unit_RunnerLeader", 0, kUnitFrames},
    {&Level::spritesetBuildingFightersTower, "Building_FightersTower", 1, kBuildingLevels},
    {&Level::spritesetBuildingFightersBunker, "Building_FightersBunker", 1, kBuildingLevels},
    {&Level::spritesetBuildingFightersFortress, "Building_FightersFortress", 1, kBuildingLevels},
    {&Level::spritesetBuildingFightersBarracks, "Building_FightersBarracks", 1, kBuildingLevels},
    {&Level::spritesetBuildingRunnersBarracks, "Building_RunnersBarracks", 1, kBuildingLevels},
    {&Level::spritesetBuildingBerserksBarracks, "Building_BerserksBarracks", 1, kBuildingLevels},
    {&Level::spritesetBuildingAncientGenerator, "Building_AncientGenerator"},
    {&Level::spritesetBuildingSandGenerator, "Building_SandGenerator"},
    {&Level::spritesetBuildingFireGenerator, "Building_FireGenerator"},
    {&Level::spritesetBuildingNorthernGenerator, "Building_NorthernGenerator"},
    {&Level::spritesetBuildingSwampGenerator, "Building_SwampGenerator"},
};

// No row here sets `required`, so a level may bring as many decors as it likes, or none, without
// an error.
constexpr Series kDecorSeries[] = {
    {&Level::spritesetDecors, "Ground_Decor"},
    {&Level::spritesetGeneratorHead, "Decor_Generator_Head", 0},
    {&Level::spritesetOverlordHead, "Decor_Overlord_Head", 0},
    {&Level::spritesetOverlordBody, "Decor_Overlord_Body"},
};

std::string LevelTexture(std::string_view postfix, std::string_view picture) {
  return fmt::format("Textures/Level_{}_GP_{}", postfix, picture);
}

// Collects one series in number order. With `first` 0 and `required` 2, "Unit_Runner" would give
// Unit_Runner_000 and Unit_Runner_001; further sprites in the atlas would be ignored.
SpriteSet ReadSeries(const Atlas& atlas, const std::string& path, const Series& series) {
  SpriteSet set;
  // With `required` 0 this condition stays true, and the first missing number ends the loop
  // instead. Sprites 001, 002 and 004 therefore give a set of two.
  for (int index = series.first; series.required == 0 || std::ssize(set) < series.required; ++index) {
    const std::string name = fmt::format("{}_{:03}", series.prefix, index);
    const Sprite* sprite = atlas.Find(name);
    if (!sprite && series.required > 0) throw LevelError(fmt::format("{}: the sprite {} is missing", path, name));
    if (!sprite) break;
    set.push_back(sprite);
  }
  return set;
}

/// Fills the level's sets from an atlas and returns it; a missing or empty atlas leaves them empty.
std::shared_ptr<Atlas> ReadAtlas(Level& level, const std::string& path, std::span<const Series> allSeries) {
  auto atlas = Resources::Load<Atlas>(path);
  // Without this check, a missing or empty object atlas would fail on the first required sprite
  // instead of leaving the sets empty.
  const bool hasSprites = atlas && !atlas->Sprites().empty();
  for (const Series& series : allSeries)
    level.*series.set = hasSprites ? ReadSeries(*atlas, path, series) : SpriteSet();
  return atlas;
}

}  // namespace

// The field and blood textures follow `postfix`, but the fluid follows the region in the level's
// head. A region that is not in kFluids gets no fluid texture, which is no error.
void ModelBody_Level::LoadTextures(std::string_view postfix) {
  texFieldRGB = Resources::Load<Texture>(LevelTexture(postfix, "Decors"));
  texFieldAAA = Resources::Load<Texture>(LevelTexture(postfix, "Decors_Extra"));
  texColor = Resources::Load<Texture>(LevelTexture(postfix, "Blood"));
  const Fluid* fluid = std::ranges::find(kFluids, Head()->region, &Fluid::region);
  texFluid = fluid == std::end(kFluids) ? nullptr : Resources::Load<Texture>(fluid->texture);
}

// Fills Color32Values: gray for the neutral side, the player's own colour at index 1, and three
// random others at 2 to 4 for the enemies.
void ModelBody_Level::InitColors() {
  const auto& game = Vesk::ModelBody_Game::Body();
  const auto& faction = Vesk::ModelBody_Faction::Head();
  const auto shown = faction ? game.ColorOf(*faction) : nullptr;
  const std::string ownColor = shown ? shown->Name() : "";

  std::vector<Color32> shuffled;
  for (const auto& color : game.Colors()) {
    const std::string& name = color->Name();
    if (name == "Gray") Color32Values[kNeutralID] = Color32::From(color->Color);
    if (name == ownColor) Color32Values[1] = Color32::From(color->Color);
    // Gray belongs to the neutral side and the own colour to the player, so neither may reach an
    // enemy; white and black are kept from the enemies too.
    if (name == "White" || name == "Black" || name == "Gray" || name == ownColor) continue;
    // Inserting each colour at a random place shuffles the list as it grows. `place` must lie
    // between 0 and the current size, where the size itself means the end.
    const int place = VeskMath::RandomRange(0, static_cast<int>(shuffled.size()));
    shuffled.insert(shuffled.begin() + place, Color32::From(color->Color));
  }
  // copy_n reads exactly three entries, so a shorter list has to be refused first. Colours beyond
  // the third are dropped.
  if (shuffled.size() < kEnemies) throw LevelError("Hosts/Game: fewer than three colours are left for the enemies");
  std::copy_n(shuffled.begin(), kEnemies, Color32Values.begin() + 2);
}

void ModelBody_Level::InitSprites(std::string_view postfix) {
  _objectAtlas = ReadAtlas(*this, kObjectAtlas, kObjectSeries);
  // The decor atlas has the same path that LoadTextures uses for texFieldRGB, here loaded as an
  // Atlas instead of a Texture.
  _decorAtlas = ReadAtlas(*this, LevelTexture(postfix, "Decors"), kDecorSeries);
  spriteGround = _decorAtlas ? _decorAtlas->Find("Ground") : nullptr;
  spriteGroundMask = _decorAtlas ? _decorAtlas->Find("Ground_Mask") : nullptr;
}

// Empties the sets and ground sprites before letting go of the atlases in which their pointers
// were found.
void ModelBody_Level::DropArt() {
  for (const Series& series : kObjectSeries) (this->*series.set).clear();
  for (const Series& series : kDecorSeries) (this->*series.set).clear();
  spriteGround = spriteGroundMask = nullptr;
  texFieldRGB = texFieldAAA = texColor = texFluid = nullptr;
  _objectAtlas = _decorAtlas = nullptr;
}

}  // namespace Kelvane::Zelt
