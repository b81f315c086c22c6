#include "app/views/field/FieldParts.h"

#include "platform/core/Resources.h"

namespace Kelvane::Fenwar2::field {

ParticleSystem& AddParticles(Object& parent, std::string name, Stratum stratum, std::string_view sprite,
                             ParticleSettings settings) {
  settings.atlas = Resources::Load<Atlas>(kParticleAtlas);
  if (settings.atlas) {
    const Sprite* single = settings.atlas->Find(sprite);
    settings.sprites = single ? std::vector{single} : settings.atlas->FindAll(std::string(sprite) + "_");
  }
  auto& system = parent.CreateChild(std::move(name)).Add<ParticleSystem>(std::move(settings));
  system.depth = stratum;
  return system;
}

std::shared_ptr<Material> Shining(float heart) {
  auto material = std::make_shared<Material>("Shining", Blend::Premultiplied);
  material->SetFloat("_Heart", heart);
  return material;
}

Curve<float> FadeInOut(float peakAt, float holdUntil) {
  return {{0, 0}, {peakAt, 1}, {std::max(peakAt, holdUntil), 1}, {1, 0}};
}

}  // namespace Kelvane::Fenwar2::field
