/*
 * Turns an atlas description in JSON into sprites with corners in units and texture coordinates
 * ready to draw. FromFile parses the file, converts each entry through ReadSprite and hands the
 * list to the constructor, which gives each sprite the shared texture and indexes it by name. Find
 * and FindAll return pointers into that list, which doesn't change after construction.
 */
#include "platform/graphics/Sprite.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Kelvane {
namespace {

Vec2 PairAt(const Json& array, std::size_t first) { return {array[first].AsFloat(), array[first + 1].AsFloat()}; }

// The order that Sprite::kTriangles, Bounds and UvRect index into: entry 1 is the top right, entry
// 2 the bottom left.
std::array<Vec2, 4> Corners(Vec2 topLeft, Vec2 bottomRight) {
  return {topLeft, Vec2(bottomRight.x, topLeft.y), Vec2(topLeft.x, bottomRight.y), bottomRight};
}

std::optional<Sprite> ReadSprite(const Json& entry, Vec2 sheetSize) {
  Sprite sprite;
  entry.Read("Name", sprite.name);
  entry.Read("PixelsPerUnit", sprite.pixelsPerUnit);
  if (sprite.name.empty() || entry["Rect"].Size() != 4 || sprite.pixelsPerUnit <= 0.0f) return std::nullopt;

  const Vec2 corner = PairAt(entry["Rect"], 0);
  const Vec2 size = PairAt(entry["Rect"], 2);
  const Vec2 pivot = entry.Find("Pivot") ? PairAt(entry["Pivot"], 0) : size / 2.0f;
  // Pixels count down from the sprite's own top left, units count up from the pivot. With no pivot
  // given, a sprite of 100 by 50 pixels at 100 per unit has its top left at (-0.5, 0.25).
  const auto toUnits = [&](Vec2 pixel) { return (pixel - pivot) * Vec2(1.0f, -1.0f) / sprite.pixelsPerUnit; };
  // Rows count from the top but v from the bottom: on a sheet 200 pixels high, row 50 has v =
  // 0.75.
  const auto toUv = [&](Vec2 pixel) { return Vec2(pixel.x / sheetSize.x, 1.0f - pixel.y / sheetSize.y); };
  sprite.vertices = Corners(toUnits({0.0f, 0.0f}), toUnits(size));
  sprite.uv = Corners(toUv(corner), toUv(corner + size));

  const auto margin = [&](std::size_t side) { return entry["Border"][side].AsFloat() / sprite.pixelsPerUnit; };
  sprite.border = {margin(0), margin(1), margin(2), margin(3)};
  return sprite;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::FromFile(const std::filesystem::path& file, std::string_view path) {
  const auto refuse = [&file](std::string_view reason) {
    Log::Error("{}: {}", file.string(), reason);
    return nullptr;
  };
  std::string error;
  const auto json = Json::Parse(Files::Read(file, Files::kDataFile).value_or(""), &error);
  if (!json) return refuse(error);
  const Vec2 sheetSize = PairAt((*json)["Size"], 0);
  if (sheetSize.x <= 0.0f || sheetSize.y <= 0.0f) return refuse("\"Size\" must be the picture's width and height");

  std::vector<Sprite> sprites;
  for (const Json& entry : (*json)["Sprites"].Items()) {
    auto sprite = ReadSprite(entry, sheetSize);
    // One bad entry refuses the whole atlas.
    if (!sprite) return refuse(fmt::format("line {}: a sprite needs a name, a rectangle and a scale", entry.Line()));
    sprites.push_back(std::move(*sprite));
  }
  return std::make_shared<Atlas>(Resources::Load<Texture>(path), std::move(sprites));
}

Atlas::Atlas(std::shared_ptr<Texture> texture, std::vector<Sprite> sprites)
    : _texture(std::move(texture)), _sprites(std::move(sprites)) {
  for (std::size_t index = 0; index < _sprites.size(); ++index) {
    _sprites[index].texture = _texture;
    // Of two sprites with the same name the first is kept here; the later one can be had through
    // Sprites() alone.
    _indexByName.emplace(_sprites[index].name, index);
  }
}

const Sprite* Atlas::Find(std::string_view spriteName) const {
  const auto found = _indexByName.find(spriteName);
  return found == _indexByName.end() ? nullptr : &_sprites[found->second];
}

std::vector<const Sprite*> Atlas::FindAll(std::string_view prefix) const {
  std::vector<const Sprite*> sprites;
  // The map is sorted, so names with the same prefix stand together. They compare by character:
  // "walk_10" comes before "walk_2".
  for (auto at = _indexByName.lower_bound(prefix); at != _indexByName.end() && at->first.starts_with(prefix); ++at) {
    sprites.push_back(&_sprites[at->second]);
  }
  return sprites;
}

}  // namespace Kelvane
