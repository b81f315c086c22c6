/*
 * Rebuilds the battlefield's meshes after each frame, so a change in the battle shows without any
 * notice to the layers. Init fetches the renderer and the scale, and the end of the frame then
 * leads to UpdateMesh, which each kind of layer fills in its own way. The ground makes one quad
 * from its stored sprites, while the other layers let the level's objects append their own
 * geometry through one shared loop.
 */
#include "scene/field/ItemLayer.h"

#include "engine/ModelBody_Level.h"
#include "framework/util/VeskDebug.h"
#include "framework/util/VeskPalette.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Zelt::ModelHead_LevelObject;

constexpr float kGroundScale = 14.0f / 17.0f;

}  // namespace

void ItemLayer::Init() {
  _meshRenderer = Owner().GetOrAdd<MeshRenderer>();
  _meshRenderer->mesh = {.name = "Mesh"};
  _ppuFactor = kObjectScale;
}

void ItemLayer::OnAfterFrame() {
  if (_meshRenderer) UpdateMesh(_meshRenderer->mesh);
}

void ItemLayer::SetTexture(std::string_view property, const std::shared_ptr<Texture>& texture) {
  if (_meshRenderer && texture) _meshRenderer->material.SetTexture(property, texture);
}

void ItemLayer::SetVector(std::string_view property, Vec4 value) {
  if (_meshRenderer) _meshRenderer->material.SetVector(property, value);
}

template <class Append>
void ItemLayer::AppendObjects(Mesh& mesh, std::string_view nameInLog, const Append& append) const {
  mesh.Clear();
  const auto& level = Zelt::ModelBody_Level::Body();
  if (level.IsLoaded() && level.listOfSortedObjects.empty()) {
    VeskDebug::LogWarning(std::string(nameInLog) + "::UpdateMesh listOfSortedObjects is empty");
  }
  // The count starts at zero with the cleared mesh and goes to each object of the layer by
  // reference, so that an object can number its quads on from those before it.
  int quadCount = 0;
  for (ModelHead_LevelObject* object : level.listOfSortedObjects) {
    if (object->layer == layer) append(*object, quadCount);
  }
}

void ItemLayer_Field0::Init() {
  ItemLayer::Init();
  // Must follow the base Init, which would otherwise put kObjectScale back.
  _ppuFactor = kGroundScale;
}

void ItemLayer_Field0::SetSpriteGround(const Sprite* sprite) {
  if (!sprite) return;
  _ground = *sprite;
  // The width is set on the texture itself, not on the copied sprite: a sheet 1700 wide becomes
  // 1400 units.
  if (sprite->texture) sprite->texture->widthInUnits = sprite->SheetWidth() * kGroundScale;
}

void ItemLayer_Field0::SetSpriteGroundMask(const Sprite* sprite) {
  if (sprite) _mask = *sprite;
}

void ItemLayer_Field0::SetFluidTex(const std::shared_ptr<Texture>& texture) {
  // The ground's shader lays it out at about this width.
  constexpr float kTileWidth = 260;
  if (texture) {
    texture->wrap = Texture::Wrap::Repeat;
    texture->widthInUnits = kTileWidth;
  }
  SetTexture("_FluidTex", texture);
}

void ItemLayer_Field0::UpdateMesh(Mesh& mesh) {
  if (!_ground) return;
  mesh.Clear();
  // The mesh is cleared by now, so without a mask it stays empty.
  if (!_mask) return;

  for (const Vec2 corner : _ground->vertices) mesh.vertices.emplace_back(corner * _ppuFactor, 0.0f);
  mesh.uv.assign(_ground->uv.begin(), _ground->uv.end());
  mesh.uv2.assign(_mask->uv.begin(), _mask->uv.end());
  // Plain 0 to 1 coordinates across the quad, wherever the sprites lie in their sheets. These and
  // the colours come in fours, so the sprites must have four corners too, listed in this order.
  mesh.uv3 = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  mesh.colors.assign(4, Color32::From(VeskPalette::White));
  mesh.triangles.assign(Sprite::kTriangles.begin(), Sprite::kTriangles.end());
}

void ItemLayer_Field1::Init() {
  ItemLayer::Init();
  // Turns field units into shares of the field: 840 units make 0.5 in x but 1 in y.
  _uv2Factor = 1.0f / kFieldSize;
}

void ItemLayer_Field1::UpdateMesh(Mesh& mesh) {
  AppendObjects(mesh, "ItemLayer_GroundB", [&](ModelHead_LevelObject& object, int& quadCount) {
    object.AppendGeometryBase(mesh.vertices, mesh.uv, mesh.uv2, mesh.colors, mesh.triangles, quadCount, _ppuFactor,
                              _uv2Factor);
  });
}

void ItemLayer_ActorBody::UpdateMesh(Mesh& mesh) {
  AppendObjects(mesh, "ItemLayer_ObjectBody", [&](ModelHead_LevelObject& object, int& quadCount) {
    object.AppendGeometryBody(mesh.vertices, mesh.uv, mesh.colors, mesh.triangles, quadCount, _ppuFactor);
  });
}

void ItemLayer_ActorHead::UpdateMesh(Mesh& mesh) {
  AppendObjects(mesh, "ItemLayer_ObjectHead", [&](ModelHead_LevelObject& object, int& quadCount) {
    object.AppendGeometryHead(mesh.vertices, mesh.uv, mesh.colors, mesh.triangles, quadCount, _ppuFactor);
  });
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
