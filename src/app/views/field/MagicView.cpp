// The look of the fifteen magic skills. An element gives the colours and the shapes, a kind arranges them.

#include <fmt/format.h>

#include "app/views/field/FieldParts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"

namespace Kelvane::Fenwar2::field {
namespace {

using Shape = EmitterShape::Kind;

// One element's colours, sprites and sizes, from which the builders below make its beams, impacts
// and sprays. The builders hold references to the rows of kLooks, so a look must stay where it is
// for as long as effects can be built.
struct ElementLook {
  Color deep;
  Color bright;
  /// What hangs in the air: smoke, mist or haze.
  Color cloud;
  /// What is hurled, facing its flight.
  std::string_view missile;
  Spread missileSize;
  // A function and not a material, so that each particle system gets one of its own.
  std::shared_ptr<Material> (*missileMaterial)();
  /// What drifts up and lingers.
  std::string_view mote;
  Spread moteSize;
  /// What turns on the ground where the magic strikes.
  std::string_view sigil;
  float beamWidth;
  float beamScroll;
  /// Adds what only this element has to the place where it strikes.
  void (*addSignature)(Object& ground, const ElementLook& look);
};

// The flattened circle of a patch seen at the ground's tilt: a radius of 32 covers 64 across and
// about 40 in height.
constexpr EmitterShape Patch(float radius) { return {.scale = kGroundEllipse, .radius = radius}; }

std::shared_ptr<Material> Burning() { return std::make_shared<Material>("Burning", Blend::Premultiplied); }

// Wraps Shining because missileMaterial points to a function without parameters, and a default
// argument is no part of a function's type.
std::shared_ptr<Material> Gleaming() { return Shining(0.35f); }

// Takes nothing from the look: it sets no start colour and leaves the colouring to the "Burning"
// material. With 45 particles a second that live about 0.6 seconds, some 28 overlap into one
// flame.
void AddBlaze(Object& ground, const ElementLook& /*look*/) {
  AddParticles(ground, "Blaze", kMagicHearts, "FX_Smoke",
               {.material = Burning(),
                .rate = 45,
                .worldSpace = true,
                .shape = Patch(32),
                .lifetime = {0.45f, 0.8f},
                .size = {28, 46},
                .angle = {-12, 12},
                .velocityOverLifetime = {0, 60},
                .sizeOverLifetime = {{0, 0.4f}, {0.25f, 1}, {1, 0.3f}},
                .alphaOverLifetime = FadeInOut(0.1f, 0.3f),
                .faceMotion = true,
                .stretch = 0.4f});
}

// The angles spread 28 degrees to either side of 90, so the shards stand like a crown. They shoot
// up past their full size in the first fifth of their life, then hold it until they fade.
void AddIcicles(Object& ground, const ElementLook& look) {
  AddParticles(ground, "Icicles", kMagicHearts, "FX_Shard",
               {.rate = 26,
                .worldSpace = true,
                .shape = {.position = {0, 8}, .scale = kGroundEllipse, .radius = 32},
                .lifetime = {0.7f, 1.1f},
                .size = {22, 44},
                .angle = {62, 118},
                .startColor = Color::Hex(0x7fd4ff),
                .otherColor = look.bright,
                .sizeOverLifetime = {{0, 0}, {0.2f, 1, Ease::OutBack}},
                .alphaOverLifetime = FadeInOut(0.05f, 0.7f)});
}

// About 8 large sparks overlap at a time (13 a second for some 0.65 seconds), each turned at
// random, which gives rays in many directions without a sprite for the whole burst.
void AddSunburst(Object& ground, const ElementLook& look) {
  AddParticles(ground, "Sunburst", kMagicHearts, "FX_Spark",
               {.material = Shining(),
                .rate = 13,
                .lifetime = {0.5f, 0.8f},
                .size = {80, 130},
                .angle = {0, 180},
                .spin = 25,
                .startColor = look.deep,
                .alphaOverLifetime = FadeInOut(0.4f),
                .tilt = 35});
}

// Lives of about 0.12 seconds at 50 a second leave some 6 bolts at once, replaced so fast that
// they flicker. There is no fade, which would soften that.
void AddArcs(Object& ground, const ElementLook& look) {
  AddParticles(ground, "Arcs", kMagicHearts, "FX_Bolt",
               {.material = Shining(),
                .rate = 50,
                .shape = {Shape::Ring, {}, kGroundEllipse, 26},
                .lifetime = {0.08f, 0.16f},
                .speed = 30,
                .size = {40, 66},
                .startColor = look.deep,
                .faceMotion = true});
}

// Some 4 swirls overlap, each turning about 300 degrees in its 0.9 seconds while it shrinks to
// 0.15 of its size and darkens, so the whole seems to be sucked inward.
void AddVortex(Object& ground, const ElementLook& look) {
  AddParticles(ground, "Vortex", kMagicHearts, "FX_Swirl",
               {.rate = 4.5f,
                .lifetime = 0.9f,
                .size = {80, 104},
                .angle = {0, 360},
                .spin = -330,
                .sizeOverLifetime = {{0, 1}, {1, 0.15f, Ease::In}},
                .alphaOverLifetime = FadeInOut(0.3f, 0.8f),
                .colorOverLifetime = {{0, look.bright}, {0.5f, look.deep}, {1, Color::Hex(0x14031f)}},
                .tilt = kGroundTilt});
}

// In the order of MagicElement.
// clang-format off
const ElementLook kLooks[] = {
    {Color::Hex(0xff4808), Color::Hex(0xffd23c), Color::Hex(0x2a1c18, 0.5f),
     "FX_Smoke", {38, 62}, Burning, "FX_Glow", {7, 14}, "FX_RingSoft", 46, 4.0f, AddBlaze},
    {Color::Hex(0x28b4ff), Color::Hex(0xdcf8ff), Color::Hex(0xd8f2ff, 0.55f),
     "FX_Shard", {20, 36}, Gleaming, "FX_Snowflake", {9, 19}, "FX_Snowflake", 38, 2.2f, AddIcicles},
    {Color::Hex(0xffc41e), Color::Hex(0xfff6c0), Color::Hex(0xfff0a8, 0.3f),
     "FX_Spark", {40, 70}, Gleaming, "FX_Star", {14, 30}, "FX_Ring", 44, 1.2f, AddSunburst},
    {Color::Hex(0x4a50ff), Color::Hex(0xb8d0ff), Color::Hex(0x20244a, 0.45f),
     "FX_Bolt", {50, 84}, Gleaming, "FX_Spark", {10, 20}, "FX_Star", 64, 0.0f, AddArcs},
    {Color::Hex(0xa018e8), Color::Hex(0xff78e8), Color::Hex(0x240a38, 0.6f),
     "FX_Swirl", {22, 42}, Gleaming, "FX_Rune", {15, 24}, "FX_Swirl", 44, 1.4f, AddVortex},
};
// clang-format on

Object& AddUpright(Object& piece) { return piece.CreateChild("Upright").Add<Vfx_Upright>().Owner(); }

// Keeps two or three short-lived glows overlapping (8 a second for 0.3 seconds), so the light
// pulses but doesn't go out between them. A size of 120 varies from 102 to 132.
void AddGlow(Object& parent, Stratum stratum, Color color, float size, float heart, float tilt) {
  AddParticles(parent, "Glow", stratum, "FX_Glow",
               {.material = Shining(heart),
                .rate = 8,
                .lifetime = 0.3f,
                .size = {0.85f * size, 1.1f * size},
                .startColor = color,
                .alphaOverLifetime = FadeInOut(0.4f),
                .tilt = tilt});
}

// World space leaves the motes behind when their source moves, and a gravity between 0 and 80
// makes some rise or sink faster than others.
void AddMotes(Object& parent, const ElementLook& look, float radius, float rate) {
  AddParticles(parent, "Motes", kMagicHearts, look.mote,
               {.material = Shining(0.7f),
                .rate = rate,
                .worldSpace = true,
                .shape = Patch(radius),
                .lifetime = {0.7f, 1.3f},
                .speed = {10, 45},
                .size = look.moteSize,
                .angle = {-25, 25},
                .spin = {-60, 60},
                .startColor = look.deep,
                .otherColor = look.bright,
                .gravity = {0, 80},
                .flutter = 22,
                .alphaOverLifetime = FadeInOut(0.1f, 0.6f)});
}

void AddCloud(Object& parent, const ElementLook& look, float radius) {
  AddParticles(parent, "Cloud", kMagic, "FX_Smoke",
               {.rate = 8,
                .worldSpace = true,
                .shape = Patch(radius),
                .lifetime = {0.9f, 1.3f},
                .speed = {10, 24},
                .size = {38, 56},
                .angle = {0, 360},
                .spin = {-40, 40},
                .startColor = look.cloud,
                .velocityOverLifetime = {0, 22},
                .sizeOverLifetime = {{0, 0.6f}, {1, 1.3f}},
                .alphaOverLifetime = FadeInOut(0.25f)});
}

/// Rings that run out over the ground to where the magic reaches.
void AddReach(Object& ground, const ElementLook& look, float radius) {
  // The size is a diameter, hence twice the radius, and is reached at the end of a ring's life.
  // The burst shows the first ring at once; later ones come every 0.77 seconds, before the last
  // has faded at 0.9.
  AddParticles(ground, "Reach", kOnGround, "FX_RingSoft",
               {.material = Shining(0.35f),
                .rate = 1.3f,
                .burst = 1,
                .lifetime = 0.9f,
                .size = 2 * radius,
                .startColor = look.deep.WithAlpha(0.85f),
                .sizeOverLifetime = {{0, 0.15f}, {1, 1, Ease::Out}},
                .alphaOverLifetime = FadeInOut(0.15f),
                .tilt = kGroundTilt,
                .hollow = 0.5f});
}

/// A ball of the element that hangs in the air.
void AddOrb(Object& parent, const ElementLook& look, float size) {
  // Every layer is scaled from the one size, so an orb can be resized by that number. This wide
  // glow in the deep colour is the halo; the bright one at the end is the core.
  AddGlow(parent, kMagicHearts, look.deep, 2.4f * size, 1, 0);
  AddParticles(parent, "Sigil", kMagicHearts, look.sigil,
               {.material = Shining(0.5f),
                .rate = 4,
                .lifetime = 0.7f,
                .size = 1.3f * size,
                .angle = {0, 360},
                .spin = 160,
                .startColor = look.deep,
                .sizeOverLifetime = {{0, 0.7f}, {1, 1.1f}},
                .alphaOverLifetime = FadeInOut(0.3f, 0.6f)});
  // Missiles fly outward from a ring of a quarter of the size. At 1.2 sizes a second for at most
  // 0.35 seconds they get 0.42 further, so for an orb of 46 the corona ends about 31 from the
  // middle.
  AddParticles(parent, "Corona", kMagicHearts, look.missile,
               {.material = look.missileMaterial(),
                .rate = 40,
                .shape = {.kind = Shape::Ring, .radius = 0.25f * size},
                .lifetime = {0.2f, 0.35f},
                .speed = 1.2f * size,
                .size = {0.7f * look.missileSize.min, 0.7f * look.missileSize.max},

                .startColor = look.deep,
                .otherColor = look.bright,
                .alphaOverLifetime = FadeInOut(0.2f, 0.5f),
                .faceMotion = true});
  AddGlow(parent, kMagicHearts, look.bright, size, 1, 0);
}

void BuildSource(Object& piece, const ElementLook& look) { AddOrb(piece, look, 46); }

// Layers the place where a beam strikes, from the glow on the ground up to the bright core. The
// element's own part comes in through addSignature; the rest is the same arrangement for each
// element, in its colours.
void BuildImpact(Object& piece, const ElementLook& look) {
  constexpr float kReach = 76;
  Object& ground = AddUpright(piece);
  AddGlow(ground, kOnGround, look.deep.WithAlpha(0.6f), 120, 0, kGroundTilt);
  AddReach(ground, look, kReach);
  AddCloud(ground, look, 22);
  look.addSignature(ground, look);
  AddMotes(ground, look, 30, 18);
  AddGlow(ground, kMagicHearts, look.bright, 44, 1, 30);
}

void BuildLine(Object& piece, const ElementLook& look, MagicElement element) {
  auto& line = piece.Add<LineRenderer>();
  line.depth = kBeams;
  line.material = Material("Beam", Blend::Premultiplied);
  // The keyword is the element's name in capitals and selects its variant of the "Beam" shader.
  // Renaming an element therefore means renaming the shader's keyword too.
  line.material.EnableKeyword(Text::ToUpper(EnumName(element)));
  line.material.SetColor("_Deep", look.deep);
  line.material.SetColor("_Bright", look.bright);
}

// Splits the spray between two parents: the jet hangs on the piece itself and so turns with it,
// while reach, cloud, motes and orb go under the upright child.
void BuildSpray(Object& piece, const ElementLook& look) {
  constexpr float kReach = 150;
  Object& upright = AddUpright(piece);

  AddReach(upright, look, kReach);
  AddCloud(upright, look, 16);
  // The jet fans out 28 degrees to either side of the piece's x axis. Drag slows the missiles as
  // they grow and turn from the bright colour to the deep one.
  AddParticles(piece, "Jet", kMagic, look.missile,
               {.material = look.missileMaterial(),
                .rate = 80,
                .worldSpace = true,
                .shape = {.kind = Shape::Box, .scale = {12, 12}, .direction = {-28, 28}},
                .lifetime = {0.4f, 0.65f},
                .speed = {340, 520},
                .size = look.missileSize,

                .drag = 1.6f,
                .sizeOverLifetime = {{0, 0.5f}, {0.6f, 1.1f}},
                .alphaOverLifetime = FadeInOut(0.08f, 0.45f),
                .colorOverLifetime = {{0, look.bright}, {0.65f, look.deep}},
                .faceMotion = true});
  AddMotes(upright, look, 40, 16);
  AddOrb(upright, look, 52);
}

// Makes the object, its looping sound and the controller that all kinds of magic need. The clip is
// chosen by element alone, so an element's three kinds share one sound file; a Wave plays it at
// full volume, the others at 0.7.
template <class Effect>
Effect& AddEffect(Object& parent, MagicElement element, MagicKind kind) {
  Object& object = parent.CreateChild(fmt::format("{}{}", EnumName(element), EnumName(kind)));
  auto& sound = object.Add<AudioSource>();
  sound.clip = Resources::Load<AudioClip>(fmt::format("Sounds/Magic_{}", EnumName(element)));
  sound.loop = true;
  sound.volume = kind == MagicKind::Wave ? 1.0f : 0.7f;
  return object.Add<Effect>();
}

// The enum's value is the index, so the order of kLooks must follow MagicElement, and a new
// element needs a row there before it is used here.
const ElementLook& LookOf(MagicElement element) { return kLooks[static_cast<int>(element)]; }

Vfx_MagicBeam& AddBeam(Object& parent, MagicElement element, MagicKind kind) {
  const ElementLook& look = LookOf(element);
  auto& beam = AddEffect<Vfx_MagicBeam>(parent, element, kind);
  // The templates run whenever a piece is needed, after this function has returned. Capturing the
  // look by reference works because it is a row of the static kLooks; the element is copied.
  beam.beamLineRendererTemplate = {"Line", [&look, element](Object& piece) { BuildLine(piece, look, element); }};
  beam.beamEndTemplate = {"Impact", [&look](Object& piece) { BuildImpact(piece, look); }};
  // A Wave comes from beyond the top of the field.
  if (kind == MagicKind::Aura)
    beam.beamStartTemplate = {"Source", [&look](Object& piece) { BuildSource(piece, look); }};
  beam.lineWidth = look.beamWidth;
  // A Wave's texture is stretched over 160 units against 100 for an Aura, so its pattern looks
  // larger and repeats less often.
  beam.textureLengthScale = kind == MagicKind::Wave ? 160 : 100;
  // May be 0, as in the look with the bolts: its beam's texture then stands still.
  beam.textureScrollSpeed = look.beamScroll;
  return beam;
}

// Unlike AddBeam, this captures the element alone and looks its row up each time a spray is built.
Vfx_MagicSpray& AddSpray(Object& parent, MagicElement element) {
  auto& spray = AddEffect<Vfx_MagicSpray>(parent, element, MagicKind::Ball);
  spray.sprayTemplate = {"Spray", [element](Object& piece) { BuildSpray(piece, LookOf(element)); }};
  return spray;
}

}  // namespace

void AddMagic(PanelController_LevelGP& panel) {
  Object& magic = panel.Owner().CreateChild("Magic");
  for (const MagicElement element : Zelt::kMagicElements) {
    // The result is a constant local, yet its members are assigned below: they refer to the
    // panel's own fields, and that is how the effects reach the panel.
    const auto effects = panel.EffectsOf(element);
    effects.beam = AddBeam(magic, element, MagicKind::Wave);
    effects.smallBeam = AddBeam(magic, element, MagicKind::Aura);
    effects.spray = AddSpray(magic, element);
  }
}

}  // namespace Kelvane::Fenwar2::field
