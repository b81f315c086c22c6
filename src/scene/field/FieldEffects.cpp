/*
 * Listens to the running level and emits particles where its events happen. Each panel subscribes
 * in OnLoad and drops the same subscriptions in OnUnload, around the layout binding of their
 * shared base. Soot is the exception: it is polled from the magic slots each frame. A missing
 * particle system just leaves out its effect.
 */
#include "scene/field/FieldEffects.h"

#include "engine/MagicSkills.h"
#include "framework/util/VeskMath.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Zelt::MagicKind;
using Zelt::MagicSkill;
using Zelt::ModelBody_Level;
using Zelt::ModelHead_LevelBuilding;
using Zelt::ModelHead_LevelUnit;

/// The ground is seen at a slant.
constexpr Vec2 kForeshortening{1, 0.5f};
// Offsets from a building's or unit's position to the point where its effect belongs.
constexpr Vec2 kTowerTop{0, 44};
constexpr Vec2 kChestHeight{0, 10};

// The ID indexes the level's colour table directly, so it must be a valid player ID.
Color ColorOf(int playerID) { return ModelBody_Level::Body().Color32Values[static_cast<std::size_t>(playerID)]; }

void Emit(ParticleSystem* system, const EmitParams& params, int count = 1) {
  if (system) system->Emit(params, count);
}

}  // namespace

void FieldEffectPanel::OnLoad() {
  PanelController::OnLoad();
  BindLayouts();
}

void FieldEffectPanel::OnUnload() {
  UnbindLayouts();
  PanelController::OnUnload();
}

void PanelController_ColorationFX::OnLoad() {
  FieldEffectPanel::OnLoad();
  auto& level = ModelBody_Level::Body();
  level.onRemoveUnit += {this, &PanelController_ColorationFX::OnRemoveUnit};
  level.onAddDecor += {this, &PanelController_ColorationFX::OnAddDecor};
  level.onRemoveDecor += {this, &PanelController_ColorationFX::OnRemoveDecor};
}

void PanelController_ColorationFX::OnUnload() {
  auto& level = ModelBody_Level::Body();
  level.onRemoveUnit -= {this, &PanelController_ColorationFX::OnRemoveUnit};
  level.onAddDecor -= {this, &PanelController_ColorationFX::OnAddDecor};
  level.onRemoveDecor -= {this, &PanelController_ColorationFX::OnRemoveDecor};
  FieldEffectPanel::OnUnload();
}

void PanelController_ColorationFX::OnFrame() {
  const auto& level = ModelBody_Level::Body();
  if (!level.IsLoaded()) return;
  for (const auto& magic : level.playerMagicSkillSlots) {
    // A slot whose timer has run out isn't looked up at all.
    const auto skill = magic.timer > 0 ? MagicSkill::Named(magic.name) : std::nullopt;
    // One particle a frame, at the magic's end point, so the soot builds up for as long as the
    // timer runs. Balls leave none.
    if (skill && skill->kind != MagicKind::Ball) Emit(vfxMagicSoot, {.position = Vec2(magic.end)});
  }
}

void PanelController_ColorationFX::OnRemoveUnit(ModelHead_LevelUnit& unit, ModelHead_LevelUnit::CauseDeath causeDeath) {
  // Only units removed by a capture bleed here; the other splashes come from decor being added and
  // removed.
  if (!vfxUnitBlood || causeDeath != ModelHead_LevelUnit::CauseDeath::OnCapture) return;
  Splash(unit.position, ColorOf(unit.army.playerID), VeskMath::Rotate({1, 0}, VeskMath::RandomValue(360.0f)));
}

void PanelController_ColorationFX::SplashFor(const Zelt::ModelHead_LevelDecor& decor) {
  // Taking the throw's lift back out leaves the direction along the ground.
  if (vfxUnitBlood) Splash(decor.position, decor.playerColor, Normalized(decor.startVelocity - decor.kThrowLift));
}

// Both callers have checked that vfxUnitBlood exists.
void PanelController_ColorationFX::Splash(Vec2 position, Color color, Vec2 direction) {
  // Halving the vertical part flattens the spray onto the slanted ground: straight up at 120
  // becomes 60, sideways stays 120.
  const Vec2 velocity = direction * VeskMath::RandomRange(100.0f, 150.0f) * kForeshortening;
  vfxUnitBlood->Emit({.position = position, .velocity = velocity, .color = color});
}

void PanelController_CombatFX::OnLoad() {
  FieldEffectPanel::OnLoad();
  auto& level = ModelBody_Level::Body();
  level.LoadEvent += {this, &PanelController_CombatFX::OnLoadLevel};
  level.onLossUnit += {this, &PanelController_CombatFX::OnLossUnit};
  level.onGrabBuilding += {this, &PanelController_CombatFX::OnGrabBuilding};
}

void PanelController_CombatFX::OnUnload() {
  auto& level = ModelBody_Level::Body();
  level.LoadEvent -= {this, &PanelController_CombatFX::OnLoadLevel};
  level.onLossUnit -= {this, &PanelController_CombatFX::OnLossUnit};
  level.onGrabBuilding -= {this, &PanelController_CombatFX::OnGrabBuilding};
  FieldEffectPanel::OnUnload();
}

// These listeners go with their buildings, and fall silent if this panel goes first.
void PanelController_CombatFX::OnLoadLevel() {
  for (ModelHead_LevelBuilding* building : ModelBody_Level::Body()._buildings) {
    // The listener keeps a plain pointer to its building, which holds because the building owns
    // the event that calls it.
    building->shot.AddListener({this, [this, building](Vec2 victim) { OnShot(*building, victim); }});
  }
}

void PanelController_CombatFX::OnShot(const ModelHead_LevelBuilding& tower, Vec2 victim) {
  const Vec2 from = tower.position + kTowerTop;
  const Vec2 to = victim + kChestHeight;
  // Distance over lifetime makes the particle arrive just as it expires: 200 units in 0.25 seconds
  // is a speed of 800.
  if (vfxShot) vfxShot->Emit({.position = from, .velocity = (to - from) / vfxShot->lifetime.max});
  Emit(vfxShotFlash, {.position = from});
  // Both flashes go off at once, so the hit shows before the shot has landed.
  Emit(vfxShotFlash, {.position = to});
}

void PanelController_CombatFX::OnLossUnit(int /*playerID*/, ModelHead_LevelUnit& unit) {
  Emit(vfxClash, {.position = unit.position + kChestHeight}, 2);
  Emit(vfxDust, {.position = unit.position});
}

void PanelController_CombatFX::OnGrabBuilding(int playerID, ModelHead_LevelBuilding& building) {
  constexpr int kConfetti = 28;
  Emit(vfxCaptureRing, {.position = building.position, .color = ColorOf(playerID)});
  // The confetti bursts from half the tower's height, 22 above its position, while the ring lies
  // at the position itself.
  Emit(vfxCaptureBurst, {.position = building.position + kTowerTop / 2.0f, .color = ColorOf(playerID)}, kConfetti);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
