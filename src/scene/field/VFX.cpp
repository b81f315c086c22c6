/*
 * Moves short-lived effects and destroys their objects when their particles are gone. The flying
 * kinds set their position first and then run the base frame, which decides about removal. The
 * cannon creates new lasers from its template at a steady pace.
 */
#include "scene/field/VFX.h"

#include <algorithm>

#include "framework/util/VeskMath.h"
#include "platform/core/Clock.h"

namespace Kelvane::Fenwar2 {

void VFX::OnFirstFrame() {
  const auto systems = Owner().GetAllInChildren<ParticleSystem>();
  effects.assign(systems.begin(), systems.end());
}

void VFX::OnFrame() {
  if (!destroy) {
    const auto isAlive = [](const ParticleSystem* system) { return system && system->IsAlive(); };
    // An effect that found no particle systems goes at once, unless it is undying.
    if (undying || std::ranges::any_of(effects, isAlive)) return;
    OnDeath();
  }
  Owner().SetActive(false);
  Owner().Destroy();
}

void VFX_FireBall::OnFrame() {
  if (!destroy && t < 1) {
    const Vec2 place = Lerp(from, to, t);
    t += Clock::DeltaTime() / time;
    // The step that reaches 1 lands exactly on `to`, where the effect stays while its particles
    // die out.
    Owner().SetLocalPosition(Vec3(t < 1 ? place : to, 0));
  }
  VFX::OnFrame();
}

void VFX_Laser::OnFrame() {
  const float stride = Clock::DeltaTime() * speed;
  // A remaining way no longer than the stride ends on the target, so the laser neither overshoots
  // nor normalises a zero vector.
  from = glm::distance(from, to) > stride ? from + Normalized(to - from) * stride : to;
  Owner().SetLocalPosition(Vec3(from, 0));
  VFX::OnFrame();
}

void Util_Cannon::OnFrame() {
  if (timer >= shotDelay) {
    // Keeps the remainder, so the pace holds: 0.53 against a delay of 0.5 leaves 0.03.
    timer -= shotDelay;
    if (laserTemplate) Fire();
  }
  timer += Clock::DeltaTime();
}

void Util_Cannon::Fire() const {
  constexpr float kReach = 150;
  constexpr float kScatter = 100;
  Object& shot = laserTemplate.Instantiate(nullptr);
  shot.name = "FireBall";
  auto& laser = shot.GetOrAdd<VFX_Laser>();
  laser.from = Owner().LocalPosition();
  laser.to = laser.from + Vec2(kReach, VeskMath::RandomRange(-kScatter, kScatter));
}

}  // namespace Kelvane::Fenwar2
