// Particle effects that remove themselves, two of which fly, and a cannon for trying them out.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/graphics/ParticleSystem.h"

namespace Kelvane::Fenwar2 {

/// Destroys its object once every particle system on it and below it has died out.
class VFX : public Component {
 public:
  /// For the view's own use.
  Handle<Object> root, temp;
  /// Only `destroy` removes it.
  bool undying = false;
  /// Removes it in its next frame, whatever its particles do.
  bool destroy = false;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  virtual void OnBirth() {}
  /// Just before it removes itself because its particles are gone.
  virtual void OnDeath() {}

 private:
  std::vector<Handle<ParticleSystem>> effects;
};

/// Flies from point to point in a set time.
class VFX_FireBall final : public VFX {
 public:
  Vec2 from{}, to{};
  float time = 1;
  /// The share of the flight that is behind it.
  float t = 0;

 private:
  void OnFrame() override;
};

/// Flies toward a point at a set speed.
class VFX_Laser final : public VFX {
 public:
  /// Where it is now.
  Vec2 from{};
  Vec2 to{};
  float speed = 100;

 private:
  void OnFrame() override;
};

/// Fires a laser to its right, again and again.
class Util_Cannon final : public Component {
 public:
  float shotDelay = 0.5f;
  Template fireBallTemplate;
  /// Carries a VFX_Laser.
  Template laserTemplate;

 private:
  void OnFrame() override;
  void Fire() const;

  float timer = 0;
};

}  // namespace Kelvane::Fenwar2
