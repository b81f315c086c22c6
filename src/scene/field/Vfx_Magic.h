// What a running magic skill looks like: a beam between two points, or a spray from one.
#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Renderers.h"

namespace Kelvane::Fenwar2 {

/// Starts disabled. Enabling it builds its pieces from their templates, and disabling it destroys them. A piece faces
/// something by turning its x axis toward it.
class Vfx_Magic : public Component {
 public:
  /// In repeats of the line's texture a second.
  float textureScrollSpeed = 0;
  /// The length of one repeat.
  float textureLengthScale = 1;
  float lineWidth = 20;
  /// Scales the end piece and the line's width.
  float endScale = 1;

  /// The pieces are placed before their particles are born, even in the frame that builds them.
  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(-100); }

 protected:
  void OnCreate() override { SetEnabled(false); }
  void OnAnimate() override;
  virtual void PlacePieces() = 0;

  /// Null without a template.
  [[nodiscard]] Object* Spawn(const Template& piece) const;
  static void Remove(Handle<Object>& piece);
};

class Vfx_MagicBeam final : public Vfx_Magic {
 public:
  /// Carries a LineRenderer. Without it there is no beam at all.
  Template beamLineRendererTemplate;
  Template beamStartTemplate;
  Template beamEndTemplate;
  Vec3 start{}, end{};

  Handle<Object> beamStart, beamEnd, beam;
  Handle<LineRenderer> line;

  void SpawnBeam();
  void RemoveBeam();

 private:
  void OnEnable() override { SpawnBeam(); }
  void OnDisable() override { RemoveBeam(); }
  void PlacePieces() override;
  void PlaceLine();
};

class Vfx_MagicSpray final : public Vfx_Magic {
 public:
  Template sprayTemplate;
  /// Where it is, and what it aims at.
  Vec3 from{}, to{};

  Handle<Object> spray;

  void SpawnSpray() { spray = Spawn(sprayTemplate); }
  void RemoveSpray() { Remove(spray); }

 private:
  void OnEnable() override { SpawnSpray(); }
  void OnDisable() override { RemoveSpray(); }
  void PlacePieces() override;
};

/// For what lies on the ground or rises from it: keeps its object upright while the piece that it belongs to turns.
class Vfx_Upright final : public Component {
 public:
  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(-50); }

 private:
  void OnAnimate() override;
};

}  // namespace Kelvane::Fenwar2
