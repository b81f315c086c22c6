/*
 * Small makers shared by the battlefield's views: particle systems placed in a stratum, a shining
 * material and a fade curve.
 */
#include "app/views/field/FieldParts.h"

#include "app/theme/Theme.h"
#include "platform/core/Resources.h"

namespace Kelvane::Fenwar2::field {

ParticleSystem& AddParticles(Object& parent, std::string name, Stratum stratum, std::string_view sprite,
                             ParticleSettings settings) {
  ParticleSystem& system = theme::Effect(parent, std::move(name), sprite, std::move(settings));
  system.depth = stratum;
  return system;
}

std::shared_ptr<Material> Shining(float heart) {
  auto material = std::make_shared<Material>("Shining", Blend::Premultiplied);
  material->SetFloat("_Heart", heart);
  return material;
}

// A holdUntil before the peak is raised to it: FadeInOut(0.25f) peaks at 0.25 and fades at once.
Curve<float> FadeInOut(float peakAt, float holdUntil) {
  return {{0, 0}, {peakAt, 1}, {std::max(peakAt, holdUntil), 1}, {1, 0}};
}

}  // namespace Kelvane::Fenwar2::field
