// What the views of the battlefield share: the order of its strata, and the making of particle systems.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/Object.h"
#include "platform/graphics/ParticleSystem.h"
#include "scene/field/PanelController_LevelGP.h"

namespace Kelvane::Fenwar2::field {

using namespace Singleplayer::Level;

inline constexpr std::string_view kParticleAtlas = "Textures/Common_FX";

/// The drawing depths, from the bottom up.
enum Stratum { kGround, kOnGround, kObjects, kCombat, kMagic, kBeams, kMagicHearts, kSky };

/// How far what lies on the ground leans away from the viewer, and how much lower than wide that makes it.
inline constexpr float kGroundTilt = 52;
inline constexpr Vec2 kGroundEllipse{1, 0.62f};

/// Adds a child with a particle system. It draws the sprite of that name, or any of that name with a number behind it.
ParticleSystem& AddParticles(Object& parent, std::string name, Stratum stratum, std::string_view sprite,
                             ParticleSettings settings);

/// For particles that shine in their colour around a white heart. Unlike added light, they keep their hue on bright
/// ground.
std::shared_ptr<Material> Shining(float heart = 1);

/// An alpha that reaches 1 at that share of a life and is gone at its end.
Curve<float> FadeInOut(float peakAt, float holdUntil = 0);

void AddWeathers(PanelController_LevelGP& panel);
void AddMagic(PanelController_LevelGP& panel);

}  // namespace Kelvane::Fenwar2::field
