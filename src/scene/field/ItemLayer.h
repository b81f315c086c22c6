// The meshes that show the battlefield, rewritten after every frame from the battle's objects.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/Sprite.h"

namespace Kelvane::Zelt {
class ModelHead_LevelObject;
}

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Until Init it has no renderer, and its setters do nothing. An absent texture leaves the present one in place.
class ItemLayer : public Component {
 public:
  /// The battle's layer number that this mesh draws.
  int layer = 0;

  virtual void Init();
  virtual void Free() {}

  void SetMainTex(const std::shared_ptr<Texture>& texture) { SetTexture("_MainTex", texture); }
  void SetExtraTex(const std::shared_ptr<Texture>& texture) { SetTexture("_ExtraTex", texture); }

 protected:
  void OnAfterFrame() final;
  virtual void UpdateMesh(Mesh& mesh) = 0;

  void SetTexture(std::string_view property, const std::shared_ptr<Texture>& texture);
  void SetVector(std::string_view property, Vec4 value);

  /// Rewrites the mesh by calling append(object, quadCount) for each object of this layer, back to front.
  template <class Append>
  void AppendObjects(Mesh& mesh, std::string_view nameInLog, const Append& append) const;

  /// From a sprite's units to the field's.
  float _ppuFactor = 1.0f;

 private:
  Handle<MeshRenderer> _meshRenderer;
};

/// A layer that lies on the ground: it takes stains, and mirrors with the level.
class ItemLayer_Field : public ItemLayer {
 public:
  void SetBloodTex(const std::shared_ptr<Texture>& texture) { SetTexture("_BloodTex", texture); }
  void SetScaleX(float scale) { SetVector("_ScaleX", Vec4(scale)); }
};

/// The ground: one quad.
class ItemLayer_Field0 final : public ItemLayer_Field {
 public:
  void Init() override;

  /// Both ignore an absent sprite.
  void SetSpriteGround(const Sprite* sprite);
  void SetSpriteGroundMask(const Sprite* sprite);
  void SetFluidTex(const std::shared_ptr<Texture>& texture);
  void SetTint(Color tint) { SetVector("_Tint", {tint.r, tint.g, tint.b, tint.a}); }
  /// The flow of the fluid in x and y, and the strength of its ripples in w.
  void SetDistortion(Vec4 distortion) { SetVector("_Distortion", distortion); }

 private:
  void UpdateMesh(Mesh& mesh) override;

  // Copies, because the level drops its atlas when it unloads.
  std::optional<Sprite> _ground;
  std::optional<Sprite> _mask;
};

/// The objects' bases.
class ItemLayer_Field1 final : public ItemLayer_Field {
 public:
  void Init() override;

 private:
  void UpdateMesh(Mesh& mesh) override;

  Vec2 _uv2Factor{1.0f};
};

class ItemLayer_ActorBody final : public ItemLayer {
  void UpdateMesh(Mesh& mesh) override;
};

class ItemLayer_ActorHead final : public ItemLayer {
  void UpdateMesh(Mesh& mesh) override;
};

/// From the units of an object's sprite to the field's.
inline constexpr float kObjectScale = 105.0f / 128.0f;
/// In world units, around the origin.
inline constexpr Vec2 kFieldSize{1680.0f, 840.0f};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
