// The look of the four weathers. Their controllers set the rates.

#include "app/views/field/FieldParts.h"

namespace Kelvane::Fenwar2::field {
namespace {

/// A system that fills the whole field from its first frame.
Handle<ParticleSystem> AddFall(const Component& weather, std::string name, Stratum stratum, std::string_view sprite,
                               ParticleSettings settings) {
  // These settings override whatever the caller passed. The system waits until it is told to play,
  // and prewarming then simulates a past for it, so that the weather doesn't start with an empty
  // sky.
  settings.playOnEnable = false;
  settings.prewarm = true;
  // Caps the living particles, whatever rate a controller sets. At a life of 2 seconds, for
  // example, the cap is reached at 800 a second.
  settings.maxParticles = 1600;
  settings.shape.kind = EmitterShape::Kind::Box;
  // A scale still at its default counts as not given and becomes the whole field. The sandstorm
  // passes its own, which is kept.
  if (settings.shape.scale == EmitterShape().scale) settings.shape.scale = kFieldSize;
  return AddParticles(weather.Owner(), std::move(name), stratum, sprite, std::move(settings));
}

// No rate is given for either system here, so how hard it rains is left to the controller.
ItemVfx_Rain& AddRain(Object& parent) {
  auto& rain = parent.CreateChild("Rain").Add<ItemVfx_Rain>();
  // The drops fall at about 255 degrees, down and a little to the left. An average one goes 610 *
  // 0.425, about 260 units, so the box is moved back along the path by roughly half of that, (30,
  // 120), which centres the streaks on the field.
  rain.vfxDrops = AddFall(rain, "vfxDrops", kSky, "FX_Rain",
                          {.shape = {.position = {30, 120}, .direction = {254, 256}},
                           .lifetime = {0.35f, 0.5f},
                           .speed = {520, 700},
                           .size = {26, 44},
                           .angle = 90,
                           .startColor = Color::Hex(0xe4f4ff, 0.6f),
                           .otherColor = Color::Hex(0xc8e4ff, 0.3f),
                           .alphaOverLifetime = FadeInOut(0.3f, 0.85f),
                           .faceMotion = true});
  // The splashes: rings that widen from a tenth of their size, tilted to lie flat on the ground.
  // They are spread at random and not tied to where single drops end.
  rain.vfxDrizzle = AddFall(rain, "vfxDrizzle", kOnGround, "FX_Ring",
                            {.lifetime = {0.6f, 0.9f},
                             .size = {16, 26},
                             .startColor = Color::Hex(0xeaf7ff, 0.8f),
                             .sizeOverLifetime = {{0, 0.1f}, {1, 1, Ease::Out}},
                             .alphaOverLifetime = FadeInOut(0.1f),
                             .tilt = kGroundTilt});
  return rain;
}

ItemVfx_Snow& AddSnow(Object& parent) {
  auto& snow = parent.CreateChild("Snow").Add<ItemVfx_Snow>();
  // Directions from 200 to 340 degrees all point downward, 70 to either side of straight down.
  // Start speed alone carries a flake at most 84 units (30 for 2.8 seconds), so the flutter shows
  // clearly in its path.
  snow.vfxFlakes = AddFall(snow, "vfxFlakes", kSky, "FX_Dot",
                           {.shape = {.position = {60, 90}, .direction = {200, 340}},
                            .lifetime = {1.8f, 2.8f},
                            .speed = {0, 30},
                            .size = {4, 9},
                            .flutter = 24,
                            .sizeOverLifetime = {{0, 1.25f}, {1, 0.6f}},
                            .alphaOverLifetime = FadeInOut(0.15f, 0.8f)});
  // The fade curve serves as a size here: each star grows from nothing to full at 0.4 of its life
  // and shrinks away again, so it needs no fade in alpha.
  snow.vfxFlashes =
      AddFall(snow, "vfxFlashes", kOnGround, "FX_Star",
              {.lifetime = {0.3f, 0.6f}, .size = {6, 16}, .angle = {-12, 12}, .sizeOverLifetime = FadeInOut(0.4f)});
  return snow;
}

ItemVfx_Firestorm& AddFirestorm(Object& parent) {
  auto& storm = parent.CreateChild("Firestorm").Add<ItemVfx_Firestorm>();
  // Ashes sink to the right, between -70 and -30 degrees, while the embers below rise to the
  // right, between 30 and 80. The crossing streams keep the air full without either needing a
  // shifted box.
  storm.vfxAshes = AddFall(storm, "vfxAshes", kSky, "FX_Flake",
                           {.shape = {.direction = {-70, -30}},
                            .lifetime = {1.5f, 2.5f},
                            .speed = {25, 60},
                            .size = {4, 9},
                            .angle = {0, 360},
                            .spin = {-200, 200},
                            .startColor = Color::Hex(0x1c1616, 0.8f),
                            .otherColor = Color::Hex(0xa89c98, 0.6f),
                            .flutter = 22,
                            .alphaOverLifetime = FadeInOut(0.2f, 0.7f)});
  // The embers shine, and they stretch along their motion, so fast ones look like short streaks.
  storm.vfxDrizzle = AddFall(storm, "vfxDrizzle", kSky, "FX_Glow",
                             {.material = Shining(),
                              .shape = {.direction = {30, 80}},
                              .lifetime = {0.8f, 1.6f},
                              .speed = {30, 100},
                              .size = {5, 12},
                              .startColor = Color::Hex(0xff5a10),
                              .otherColor = Color::Hex(0xffb030),
                              .flutter = 36,
                              .alphaOverLifetime = FadeInOut(0.2f, 0.6f),
                              .faceMotion = true,
                              .stretch = 0.06f});
  return storm;
}

// The wind blows along the object's x axis. In world space the funnels stand upright however that is turned.
ItemVfx_Sandstorm& AddSandstorm(Object& parent) {
  // The box turns with the object, so it is given a size of its own instead of the field's, to
  // cover the field at other angles too.
  constexpr Vec2 kTurnedField{1500, 1400};
  auto& storm = parent.CreateChild("Sandstorm").Add<ItemVfx_Sandstorm>();
  // The box starts 150 upwind, as a puff drifts on while it fades in: at 170 units a second for
  // 2.1 seconds it goes about 360, and is half way there near its peak at 0.45.
  storm.vfxDust = AddFall(storm, "vfxDust", kSky, "FX_Smoke",
                          {.worldSpace = true,
                           .shape = {.position = {-150, 0}, .scale = kTurnedField, .direction = {-4, 4}},
                           .lifetime = {1.8f, 2.4f},
                           .speed = {130, 210},
                           .size = {130, 200},
                           .angle = {-15, 15},
                           .startColor = Color::Hex(0xf6d9a0, 0.5f),
                           .otherColor = Color::Hex(0xd9a861, 0.4f),
                           .alphaOverLifetime = FadeInOut(0.45f),
                           .faceMotion = true,
                           .stretch = 0.8f});
  // Funnels are slow, about 126 units in a life, so their box isn't shifted upwind. They leave out
  // faceMotion, which would lay them along the wind, and lean by at most 14 degrees.
  storm.vfxFunnels = AddFall(storm, "vfxFunnels", kSky, "FX_Funnel",
                             {.worldSpace = true,
                              .shape = {.scale = kTurnedField, .direction = {-20, 20}},
                              .lifetime = {1.4f, 2.2f},
                              .speed = {50, 90},
                              .size = {56, 90},
                              .angle = {-14, 0},
                              .startColor = Color::Hex(0xffeac0),
                              .flutter = 45,
                              .sizeOverLifetime = {{0, 0.5f}, {1, 1.15f, Ease::Out}},
                              .alphaOverLifetime = FadeInOut(0.3f, 0.55f)});
  // Debris is the fastest layer, 240 to 420 units a second, in a narrow fan of 5 degrees to either
  // side of the wind. It needs the same upwind shift as the dust.
  storm.vfxDebris = AddFall(storm, "vfxDebris", kSky, "FX_Spark",
                            {.worldSpace = true,
                             .shape = {.position = {-150, 0}, .scale = kTurnedField, .direction = {-5, 5}},
                             .lifetime = {0.9f, 1.5f},
                             .speed = {240, 420},
                             .size = {12, 24},
                             .startColor = Color::Hex(0xfff0cc, 0.8f),
                             .otherColor = Color::Hex(0x8a5a2a, 0.8f),
                             .flutter = 40,
                             .alphaOverLifetime = FadeInOut(0.2f, 0.7f),
                             .faceMotion = true,
                             .stretch = 0.03f});
  return storm;
}

}  // namespace

// Builds all four weathers up front under one object and stores their controllers in the panel.
// Nothing falls yet, because AddFall turns off playing on enable.
void AddWeathers(PanelController_LevelGP& panel) {
  Object& sky = panel.Owner().CreateChild("Weather");
  panel.itemVfxRain = AddRain(sky);
  panel.itemVfxSnow = AddSnow(sky);
  panel.itemVfxFirestorm = AddFirestorm(sky);
  panel.itemVfxSandstorm = AddSandstorm(sky);
}

}  // namespace Kelvane::Fenwar2::field
