/*
 * Sets the battlefield up when a level loads and steers the magic effects while it runs. The load
 * handler hands both sides' skills to the battle, gives the layers their textures, adds the decors
 * and chooses the region's weather and fluid. Each frame then goes through the player's magic
 * slots, finds the effect for the skill's element and kind, and lets the slot's timer switch it
 * and the slot's points aim it. Layers must be initialised before a level can dress them.
 */
#include "scene/field/PanelController_LevelGP.h"

#include "framework/util/VeskMath.h"
#include "model/ModelBody_Faction.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Zelt::ModelBody_Level;
using Zelt::ModelHead_LevelDecor;

// The values index the array of effects in ApplyRegion, so both must keep the same order.
enum class Weather { Rain, Snow, Firestorm, Sandstorm };

struct RegionLook {
  std::string_view region;
  Weather weather;
  Color32 tint;
};

constexpr Color32 kClearWater{189, 255, 254, 255};
// A region is found by its exact name. One that is not listed gets no weather, and the ground
// keeps the tint and flow it had.
constexpr RegionLook kRegionLooks[] = {
    {"Desert", Weather::Rain, kClearWater},
    {"Tropics", Weather::Rain, kClearWater},
    {"City", Weather::Rain, kClearWater},
    {"Stones", Weather::Rain, kClearWater},
    {"Jungle", Weather::Rain, kClearWater},
    {"Corals", Weather::Rain, kClearWater},
    {"Swamp", Weather::Rain, {219, 184, 107, 255}},
    {"North", Weather::Snow, {255, 255, 255, 255}},
    {"Lava", Weather::Firestorm, {217, 23, 0, 255}},
    {"Ruin", Weather::Sandstorm, {255, 255, 255, 255}},
};

constexpr Vec2 kFlow{0.2f, 0.0f};
constexpr float kRippleStrength = 0.02f;
constexpr Vec3 kAuraSource{0, 300, 0};
constexpr float kWaveSourceHeight = 420;
/// A sound this far to one side comes from that side alone.
constexpr float kFullPanDistance = 480;

// The lists are cleared first, so a further level does not add the skills twice. Both sides get
// the same basic skills in the same order, but the enemy's value ignores the player's progress:
// with a current value of 3 and bases of 2, the player has 5 and the enemy 3.
void HandOverSkills(ModelBody_Level& level, const Vesk::ModelHead_Level& head) {
  const auto& faction = Vesk::ModelBody_Faction::Body();
  level.playerBasicSkillSlots.clear();
  level.enemy0BasicSkillSlots.clear();
  for (const auto& skill : faction.BasicSkills()) {
    level.playerBasicSkillSlots.push_back({skill->Name(), skill->CurrValue() + head.GetPlayerSkillBaseValue()});
    level.enemy0BasicSkillSlots.push_back({skill->Name(), head.GetEnemy0SkillBaseValue() + 1.0f});
  }

  const auto addSlot = [](auto& slots, const auto& skill) {
    // A name that finds no skill takes no slot, so the list closes up: without a second skill, the
    // third stands at index 1.
    if (skill) slots.push_back({skill->Name(), skill->CurrValue(), skill->CurrDuration()});
  };
  level.playerExtraSkillSlots.clear();
  for (auto* name : {&faction.activeExtraSkill1Name, &faction.activeExtraSkill2Name, &faction.activeExtraSkill3Name}) {
    addSlot(level.playerExtraSkillSlots, faction.GetExtraSkillByName(name->Value()));
  }
  level.playerMagicSkillSlots.clear();
  for (auto* name : {&faction.activeMagicSkill1Name, &faction.activeMagicSkill2Name, &faction.activeMagicSkill3Name}) {
    addSlot(level.playerMagicSkillSlots, faction.GetMagicSkillByName(name->Value()));
  }
}

void AddDecors(ModelBody_Level& level) {
  for (const Sprite* sprite : level.spritesetDecors) {
    auto decor = std::make_unique<ModelHead_LevelDecor>(level);
    decor->spriteBase = sprite;
    decor->spriteName = sprite->name;
    // The move leaves `decor` empty, so its fields have to be filled in before.
    level.AddDecor(std::move(decor));
  }
  if (!level.spritesetOverlordBody.empty()) {
    auto overlord = std::make_unique<ModelHead_LevelDecor>(level);
    overlord->isOverlord = true;
    overlord->spriteName = "666";
    level.AddDecor(std::move(overlord));
  }
}

/// Switches an effect and its sound by the skill's timer. False when the effect is not to be aimed in this frame.
bool KeepInStep(Vfx_Magic& effect, float timer, float soundX) {
  if (!ModelBody_Level::Body().IsLoaded()) return false;
  AudioSource* sound = effect.Owner().Get<AudioSource>();
  // Acts only when the state changes, so the sound is not restarted and the pieces are not rebuilt
  // in each frame. An effect that is off and stays off still gets true, and the caller then writes
  // its aim although nothing shows.
  if (const bool runs = timer > 0; runs != effect.IsEnabled()) {
    effect.SetEnabled(runs);
    if (sound) runs ? sound->Play() : sound->Stop();
    if (!runs) return false;
  }
  // The callers set the new target only after this returns, so soundX belongs to the aim before
  // it. A value of 240 gives a pan of 0.5, and from 480 on the pan stays at 1.
  if (sound && effect.IsEnabled()) sound->pan = std::clamp(soundX / kFullPanDistance, -1.0f, 1.0f);
  return true;
}

}  // namespace

// The rows must follow the order of MagicElement, whose value picks one. The result holds
// references to this controller's own handles, so it must not outlive the controller.
PanelController_LevelGP::ElementEffects PanelController_LevelGP::EffectsOf(MagicElement element) {
  const ElementEffects byElement[] = {{FireBeam, FireSmallBeam, FireSpray},
                                      {FrostBeam, FrostSmallBeam, FrostSpray},
                                      {LightBeam, LightSmallBeam, LightSpray},
                                      {LightningBeam, LightningSmallBeam, LightningSpray},
                                      {VeskBeam, VeskSmallBeam, VeskSpray}};
  return byElement[static_cast<int>(element)];
}

void PanelController_LevelGP::UpdateBeam(Vfx_MagicBeam* beam, const MagicSkillSlot& magic, bool small) {
  if (!beam || !KeepInStep(*beam, magic.timer, beam->end.x)) return;
  beam->end = magic.end;
  // An aura's beam always leaves from one fixed point, while a wave falls straight down on its
  // target: an end at x = 200 gets the start (200, 420, 0).
  beam->start = small ? kAuraSource : Vec3(magic.end.x, kWaveSourceHeight, 0);
  beam->endScale = small ? 1 : 2;
}

void PanelController_LevelGP::UpdateSpray(Vfx_MagicSpray* spray, const MagicSkillSlot& magic) {
  if (!spray || !KeepInStep(*spray, magic.timer, spray->to.x)) return;
  spray->from = magic.start;
  spray->to = magic.end;
}

// The layers come first: a level that is loaded already dresses them during the subscription.
void PanelController_LevelGP::OnLoad() {
  PanelController::OnLoad();
  for (ItemLayer* layer : Layers()) {
    if (layer) layer->Init();
  }
  BindLayouts();
  ModelBody_Level::Body().LoadEvent += {this, &PanelController_LevelGP::OnLoadLevel};
}

void PanelController_LevelGP::OnUnload() {
  UnbindLayouts();
  // Comes before the layers are freed, so that no loading level can dress them afterwards.
  ModelBody_Level::Body().LoadEvent -= {this, &PanelController_LevelGP::OnLoadLevel};
  for (ItemLayer* layer : Layers()) {
    if (layer) layer->Free();
  }
  PanelController::OnUnload();
}

void PanelController_LevelGP::OnFrame() {
  // Slots whose timer has run out are passed on as well, since that is what switches an effect
  // off.
  for (const MagicSkillSlot& magic : ModelBody_Level::Body().playerMagicSkillSlots) {
    const auto skill = Zelt::MagicSkill::Named(magic.name);
    if (!skill) continue;
    const ElementEffects effects = EffectsOf(skill->element);
    if (skill->kind == MagicKind::Wave) UpdateBeam(effects.beam, magic, false);
    if (skill->kind == MagicKind::Aura) UpdateBeam(effects.smallBeam, magic, true);
    if (skill->kind == MagicKind::Ball) UpdateSpray(effects.spray, magic);
  }
}

void PanelController_LevelGP::OnLoadLevel() {
  auto& level = ModelBody_Level::Body();
  const Vesk::ModelHead_Level& head = *ModelBody_Level::Head();
  HandOverSkills(level, head);
  DressLayers(head.FlipH);
  AddDecors(level);
  ApplyRegion(head.region);
}

void PanelController_LevelGP::DressLayers(bool mirrored) {
  const auto& level = ModelBody_Level::Body();
  if (itemLayerField0) {
    itemLayerField0->SetSpriteGround(level.spriteGround);
    itemLayerField0->SetSpriteGroundMask(level.spriteGroundMask);
    itemLayerField0->SetFluidTex(level.texFluid);
  }
  for (ItemLayer* layer : Layers()) {
    // The bodies come from the objects' atlas, which is the same in every level.
    if (!layer || dynamic_cast<ItemLayer_ActorBody*>(layer)) continue;
    layer->SetMainTex(level.texFieldRGB);
    layer->SetExtraTex(level.texFieldAAA);
    if (auto* field = dynamic_cast<ItemLayer_Field*>(layer)) {
      // Written in both cases, so that a mirrored level does not leave the next one mirrored.
      field->SetScaleX(mirrored ? -1 : 1);
      field->SetBloodTex(level.texColor);
    }
  }
}

void PanelController_LevelGP::ApplyRegion(std::string_view region) {
  const auto* look = std::ranges::find(kRegionLooks, region, &RegionLook::region);
  if (look == std::end(kRegionLooks)) return;

  ItemVfx_Weather* const weathers[] = {itemVfxRain, itemVfxSnow, itemVfxFirestorm, itemVfxSandstorm};
  if (ItemVfx_Weather* weather = weathers[static_cast<int>(look->weather)]) weather->_isEnabled = true;

  // In a sandstorm the wind and the water go the same way.
  const bool isSandstorm = look->weather == Weather::Sandstorm;
  // A sandstorm keeps to a narrow range: a random value of 0 gives -60, 0.5 gives -45 and 1 gives
  // -30. Elsewhere the water may flow in any direction.
  const float angle = isSandstorm ? 30 * VeskMath::RandomValue(1.0f) - 60 : Random::Range(0.0f, 360.0f);
  if (isSandstorm && itemVfxSandstorm) itemVfxSandstorm->Owner().SetLocalAngle(angle);
  // The weather is set by now, so it works even without a ground layer.
  if (!itemLayerField0) return;
  // Turning kFlow keeps its length, so the angle changes where the fluid flows but not how fast.
  itemLayerField0->SetDistortion({VeskMath::Rotate(kFlow, angle), 0, kRippleStrength});
  itemLayerField0->SetTint(look->tint);
}

// OnLoad, DressLayers and OnUnload all walk this list, so a layer left out of it would get no
// renderer and no textures. Absent layers come back as null, and each caller has to test for them.
std::array<ItemLayer*, 7> PanelController_LevelGP::Layers() const {
  return {itemLayerField0,     itemLayerActorBody0, itemLayerActorHead0, itemLayerField1,
          itemLayerActorBody1, itemLayerActorHead1, itemLayerField2};
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
