/*
 * Builds the object tree of a battle's field and hands the pieces to the components that run it. A
 * second camera draws the stain layer into a lasting texture, which the materials of the ground
 * and of the objects on it sample, so blood and soot stay. The stain camera must therefore exist
 * before the layers. Emitters and sound sources are created here with their settings and assigned
 * to fields of their panels. Two further functions let a caller load the atlases and the army's
 * pictures beforehand.
 */
#include "app/views/BattlefieldView.h"

#include <fmt/format.h>

#include "app/views/field/FieldParts.h"
#include "framework/render/Util_Camera.h"
#include "scene/field/FieldEffects.h"
#include "scene/field/PanelController_AudioPlayer.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace field;

// The preload below names this atlas too. With a different path there, it would fetch a picture
// that the field does not use.
constexpr std::string_view kObjectsAtlas = "Textures/Level_GP_Objects";

// The main camera's mask holds this layer alone, so what is on the stain layer reaches the screen
// by way of the texture.
constexpr int kFieldLayer = 0;
/// What is drawn on this layer stays on the ground for the rest of the battle.
constexpr int kStainLayer = 8;

void AddCamera(Object& parent) {
  auto& camera = parent.CreateChild("Camera").Add<Camera>();
  camera.cullingMask = Camera::MaskOf(kFieldLayer);
  // The interface's own fit, so a unit of the field is as large on the screen as a unit of the
  // interface.
  camera.fit = ui::Root::Fit();
  camera.background = Color::Hex(0x0d0a12);
}

/// A camera that never wipes its picture of the whole field. Returns that picture.
std::shared_ptr<Texture> AddStainCamera(Object& parent) {
  Object& object = parent.CreateChild("StainCamera");
  auto& camera = object.Add<Camera>();
  camera.depth = -1;
  camera.cullingMask = Camera::MaskOf(kStainLayer);
  camera.background = {0, 0, 0, 0};
  camera.fit = {kFieldSize.y};
  // One pixel for each unit of the field. With the fit above set to the field's height, a place on
  // the field maps straight to a place in the picture.
  camera.target = Texture::CreateTarget(ToInt(kFieldSize.x), ToInt(kFieldSize.y));
  object.Add<Vesk::Util_ScreenGrabbed>().area = kFieldSize;
  return camera.target;
}

template <class Layer>
Layer& AddLayer(Object& parent, std::string name, int number, Material material, Stratum stratum = kObjects) {
  Object& object = parent.CreateChild(std::move(name));
  auto& renderer = object.Add<MeshRenderer>();
  renderer.material = std::move(material);
  renderer.depth = stratum;
  auto& layer = object.Add<Layer>();
  layer.layer = number;
  return layer;
}

Material BodyMaterial() {
  const auto sheet = FigureSheet::Load(kObjectsAtlas, kObjectScale);
  Material material("Body");
  material.SetTexture("_MainTex", sheet.picture);
  material.SetTexture("_ExtraTex", sheet.extra);
  return material;
}

// The field has three layers, and actors have bodies and heads in layers 0 and 1, so layer 2 holds
// no actors. The bodies share one material, as do the heads.
void AddLayers(PanelController_LevelGP& panel, const std::shared_ptr<Texture>& stains) {
  Material ground("Ground", Blend::Opaque);
  ground.SetTexture("_StainTex", stains);
  const Material bodies = BodyMaterial();
  const Material heads("Decor");
  // Copied from the plain material before the keyword is set, so heads stay free of stains while
  // layers 1 and 2 of the field show them.
  Material bases = heads;
  bases.EnableKeyword("STAINED");
  bases.SetTexture("_StainTex", stains);

  Object& parent = panel.Owner();
  panel.itemLayerField0 = AddLayer<ItemLayer_Field0>(parent, "itemLayerField0", 0, ground, kGround);
  panel.itemLayerActorBody0 = AddLayer<ItemLayer_ActorBody>(parent, "itemLayerActorBody0", 0, bodies);
  panel.itemLayerActorHead0 = AddLayer<ItemLayer_ActorHead>(parent, "itemLayerActorHead0", 0, heads);
  panel.itemLayerField1 = AddLayer<ItemLayer_Field1>(parent, "itemLayerField1", 1, bases);
  panel.itemLayerActorBody1 = AddLayer<ItemLayer_ActorBody>(parent, "itemLayerActorBody1", 1, bodies);
  panel.itemLayerActorHead1 = AddLayer<ItemLayer_ActorHead>(parent, "itemLayerActorHead1", 1, heads);
  panel.itemLayerField2 = AddLayer<ItemLayer_Field1>(parent, "itemLayerField2", 2, bases);
}

// A particle leaves its print in every frame in which it shows, so blood shows only as it comes to rest.
void AddColoration(Object& parent) {
  Object& object = parent.CreateChild("PanelController_ColorationFX");
  // Set before the emitters are added beneath it. Particles outside the stain layer would leave no
  // print, as the stain camera's mask holds nothing else.
  object.layer = kStainLayer;
  auto& panel = object.Add<PanelController_ColorationFX>();
  // Hidden for the first three quarters of its life and full from 0.85 on: a drop that lives 0.4 s
  // appears after 0.3 s, by when the drag has slowed it. Shown earlier, it would print a streak
  // along its path.
  panel.vfxUnitBlood = AddParticles(object, "vfxUnitBlood", kCombat, "FX_Splat",
                                    {.playOnEnable = false,
                                     .shape = {.radius = 9},
                                     .lifetime = {0.25f, 0.7f},
                                     .size = {16, 32},
                                     .angle = {0, 360},
                                     .drag = 1.2f,
                                     .alphaOverLifetime = {{0.75f, 0}, {0.85f, 1}},
                                     .colorOverLifetime = {{0, {0.8f, 0.62f, 0.62f, 0.55f}}},
                                     .tilt = kGroundTilt});
  // Lives so briefly because its prints add up. At 60 frames a second it shows in about four, and
  // four layers of 0.34 come to an opacity of about 0.8. A longer life would end in a solid dark
  // blot.
  panel.vfxMagicSoot = AddParticles(object, "vfxMagicSoot", kOnGround, "FX_Soot",
                                    {.playOnEnable = false,
                                     .shape = {.radius = 7},
                                     .lifetime = 0.06f,
                                     .size = {34, 60},
                                     .angle = {0, 360},
                                     .startColor = Color::Hex(0x140e0c, 0.34f),
                                     .tilt = 40});
}

void AddCombat(Object& parent) {
  Object& object = parent.CreateChild("PanelController_CombatFX");
  auto& panel = object.Add<PanelController_CombatFX>();
  // One emitter serves the whole field, so the cap of 80 counts the dust of all fights together.
  panel.vfxDust = AddParticles(object, "vfxDust", kCombat, "FX_Smoke",
                               {.maxParticles = 80,
                                .shape = {.scale = kGroundEllipse, .radius = 22},
                                .lifetime = {0.5f, 0.9f},
                                .speed = {14, 36},
                                .size = {22, 36},
                                .angle = {0, 360},
                                .spin = {-60, 60},
                                .startColor = Color::Hex(0xf0dfc0, 0.5f),
                                .velocityOverLifetime = {0, 12},
                                .sizeOverLifetime = {{0, 0.5f}, {1, 1.2f, Ease::Out}},
                                .alphaOverLifetime = FadeInOut(0.15f)});
  panel.vfxClash = AddParticles(object, "vfxClash", kCombat, "FX_Spark",
                                {.material = Shining(),
                                 .maxParticles = 200,
                                 .shape = {.radius = 12},
                                 .lifetime = {0.2f, 0.4f},
                                 .speed = {70, 150},
                                 .size = {12, 20},
                                 .startColor = Color::Hex(0xffc040),
                                 .gravity = {0, -260},
                                 .alphaOverLifetime = FadeInOut(0.01f, 0.6f),
                                 .faceMotion = true});
  panel.vfxShot = AddParticles(object, "vfxShot", kCombat, "FX_Glow",
                               {.material = Shining(),
                                .lifetime = 0.12f,
                                .size = 20,
                                .startColor = Color::Hex(0xffa020),
                                .faceMotion = true,
                                .stretch = 0.06f});
  panel.vfxShotFlash = AddParticles(object, "vfxShotFlash", kCombat, "FX_Star",
                                    {.material = Shining(),
                                     .lifetime = 0.2f,
                                     .size = {34, 46},
                                     .angle = {0, 90},
                                     .startColor = Color::Hex(0xffb030),
                                     .sizeOverLifetime = FadeInOut(0.25f)});
  // Spreads from 46 to 230 units across while it fades, tilted to lie on the ground.
  panel.vfxCaptureRing = AddParticles(object, "vfxCaptureRing", kOnGround, "FX_RingSoft",
                                      {.material = Shining(0.4f),
                                       .lifetime = 0.8f,
                                       .size = 230,
                                       .sizeOverLifetime = {{0, 0.2f}, {1, 1, Ease::Out}},
                                       .alphaOverLifetime = FadeInOut(0.05f, 0.35f),
                                       .tilt = kGroundTilt});
  // Thrown up in a fan between 35 and 145 degrees. The drag soon takes the speed out of the burst,
  // and gravity and flutter shape the rest of the fall.
  panel.vfxCaptureBurst =
      AddParticles(object, "vfxCaptureBurst", kCombat, "FX_Confetti",
                   {.shape = {.kind = EmitterShape::Kind::Box, .scale = {30, 16}, .direction = {35, 145}},
                    .lifetime = {0.7f, 1.2f},
                    .speed = {130, 280},
                    .size = {7, 12},
                    .angle = {0, 360},
                    .spin = {-500, 500},
                    .gravity = {0, -260},
                    .drag = 2.2f,
                    .flutter = 20,
                    .alphaOverLifetime = FadeInOut(0.01f, 0.7f)});
}

void AddDistortion(Object& parent) {
  Object& object = parent.CreateChild("PanelController_DistortionFX");
  // Four puffs a second that live 2 s make about eight at a time over the whole field, faint
  // enough at an opacity of 0.1 to tint it without hiding it. They wait to be started.
  object.Add<PanelController_DistortionFX>().fxHeat =
      AddParticles(object, "fxHeat", kSky, "FX_Smoke",
                   {.blend = Blend::Additive,
                    .rate = 4,
                    .playOnEnable = false,
                    .shape = {.kind = EmitterShape::Kind::Box, .scale = kFieldSize},
                    .lifetime = 2,
                    .speed = 30,
                    .size = 160,
                    .startColor = Color::Hex(0xff8030, 0.1f),
                    .alphaOverLifetime = FadeInOut(0.5f)});
}

void AddSound(Object& parent) {
  Object& object = parent.CreateChild("PanelController_AudioPlayer");
  auto& panel = object.Add<PanelController_AudioPlayer>();
  const auto clip = [](std::string_view path) { return Resources::Load<AudioClip>(path); };
  // Gives each source a child object of its own and returns it for the panel to keep. `object` is
  // captured by reference, which holds because the lambda is not kept beyond this function.
  const auto loop = [&object](std::string name, std::shared_ptr<AudioClip> sound, float pan = 0) -> AudioSource& {
    auto& source = object.CreateChild(std::move(name)).Add<AudioSource>();
    source.clip = std::move(sound);
    source.loop = true;
    source.pan = pan;
    return source;
  };
  // Three sources share one clip, panned to -0.7, 0 and 0.7, so each side and distance has a
  // source of its own. The reference parameters let the lambda fill the panel's fields directly.
  const auto row = [&](std::string_view distance, auto& left, auto& center, auto& right) {
    constexpr float kSide = 0.7f;
    const auto noise = clip(fmt::format("Sounds/Battle_{}", distance));
    left = loop(fmt::format("audioSource{}Left", distance), noise, -kSide);
    center = loop(fmt::format("audioSource{}Center", distance), noise);
    right = loop(fmt::format("audioSource{}Right", distance), noise, kSide);
  };

  panel.theme01 = clip("Music/Level_Theme01");
  panel.theme02 = clip("Music/Level_Theme02");
  panel.theme03 = clip("Music/Level_Theme03");
  panel.theme04 = clip("Music/Level_Theme04");
  panel.themeVictory = clip("Music/Level_Victory");
  panel.themeDefeat = clip("Music/Level_Defeat");
  panel.ambientJungle = clip("Sounds/Ambient_Jungle");
  panel.ambientLava = clip("Sounds/Ambient_Lava");
  panel.ambientNorth = clip("Sounds/Ambient_North");
  panel.ambientRuin = clip("Sounds/Ambient_Ruin");
  panel.ambientSwamp = clip("Sounds/Ambient_Swamp");

  // The music source starts without a clip, while the ambient one starts with the jungle.
  panel.audioSourceMusic = loop("audioSourceMusic", nullptr);
  panel.audioSourceAmbient = loop("audioSourceAmbient", panel.ambientJungle);
  row("Far", panel.audioSourceFarLeft, panel.audioSourceFarCenter, panel.audioSourceFarRight);
  row("Middle", panel.audioSourceMiddleLeft, panel.audioSourceMiddleCenter, panel.audioSourceMiddleRight);
  row("Near", panel.audioSourceNearLeft, panel.audioSourceNearCenter, panel.audioSourceNearRight);
}

}  // namespace

void BuildBattlefield(Object& scene) {
  Object& root = scene.CreateChild("Battlefield");
  root.layer = kFieldLayer;
  AddCamera(root);

  auto& panel = root.CreateChild("PanelController_LevelGP").Add<PanelController_LevelGP>();
  // The stain camera is made first, as an argument, so its texture exists when the materials take
  // it.
  AddLayers(panel, AddStainCamera(root));
  AddMagic(panel);
  AddWeathers(panel);

  AddColoration(root);
  AddCombat(root);
  AddDistortion(root);
  AddSound(root);
}

// Starts both loads and returns them still pending, so the caller decides when to wait for them.
std::vector<PendingResource> PreloadBattlefield() {
  return {Resources::LoadAsync<Atlas>(kObjectsAtlas), Resources::LoadAsync<Atlas>(kParticleAtlas)};
}

// Loads the sheet with the same path and scale as BodyMaterial, so the pictures are the pair that
// the bodies are drawn with. Change the two calls together.
Prefetch::Pictures LoadArmyPictures() {
  const auto sheet = FigureSheet::Load(kObjectsAtlas, kObjectScale);
  return {sheet.picture, sheet.extra};
}

}  // namespace Kelvane::Fenwar2
