/*
 * Shows one building's state over it and plays its sounds. Init ties the overlay to a building and
 * its events, and Free cuts every tie and clears the pointer without which OnFrame does nothing.
 * Changes of state refresh the number, colours and bars at once, while rings and waves come from
 * OnFrame, each kind paced by its own timer. A shot is only counted when it happens and becomes a
 * wave in a later pass of OnFrame.
 */
#include "scene/hud/Item_Building.h"

#include <algorithm>

#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"
#include "framework/util/VeskTools.h"
#include "platform/core/Clock.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

constexpr float kRingSeconds = 0.2f;
constexpr float kRingTilt = 60;
constexpr float kRangeWaveSeconds = 0.5f;
constexpr float kShotWaveSeconds = 0.05f;
constexpr float kWaveSizePerRadius = 2.5f;
constexpr float kOwnerAlpha = 0.85f;
constexpr float kCentreBand = 100;
constexpr float kFullPanDistance = 350;

/// Counts this frame into the timer, and says whether a period had passed before it.
bool IsDue(float& timer, float period) {
  const bool due = timer > period;
  // The period is subtracted rather than the timer reset, so the surplus counts towards the next
  // one: 0.21 with a period of 0.2 and a frame of 0.016 leaves 0.026.
  timer += Clock::DeltaTime() - (due ? period : 0);
  return due;
}

bool IsUpgrading(const Item_Building::Building& building) {
  const int full = ToInt(building.InitialPopulation());
  // What doesn't grow is upgraded only by the units that it has too many.
  const int needed = building.curBuildingSpeed() > 0 ? full : full + 1;
  // With an initial population of 20, a growing building qualifies at 20 units and one that
  // doesn't grow at 21. Neutral buildings never do, nor do those whose maximum equals the initial
  // population.
  return building.playerID != Zelt::kNeutralID && ToInt(building.MaximumPopulation()) != full &&
         ToInt(building.CurrentPopulation) >= needed;
}

void ShowBar(ui::ProgressBar* bar, float value, Color color) {
  SetValue(bar, value);
  if (bar) SetColor(bar->foreground, color);
}

}  // namespace

void Item_Building::Init(Building& info) {
  _info = &info;
  info.changedState.AddListener({this, &Item_Building::OnChangeState});
  info.changedLevel.AddListener({this, &Item_Building::OnChangeLevel});
  info.shot.AddListener({this, &Item_Building::OnShot});
  info.select.AddListener({this, &Item_Building::OnSelect});
  info.attack.AddListener({this, &Item_Building::OnAttack});
  info.fight.AddListener({this, &Item_Building::OnFight});
  // The events tell only of later changes, so the first state is shown by hand. This needs _info
  // to be set already, as OwnerColor reads it.
  OnChangeState(info);
  ChooseSounds();
}

void Item_Building::Free() {
  // A second call, or one without Init, does nothing. Each listener added in Init needs its
  // counterpart below, or the building would go on calling this overlay.
  if (!_info) return;
  _info->changedState.RemoveListener({this, &Item_Building::OnChangeState});
  _info->changedLevel.RemoveListener({this, &Item_Building::OnChangeLevel});
  _info->shot.RemoveListener({this, &Item_Building::OnShot});
  _info->select.RemoveListener({this, &Item_Building::OnSelect});
  _info->attack.RemoveListener({this, &Item_Building::OnAttack});
  _info->fight.RemoveListener({this, &Item_Building::OnFight});
  _info = nullptr;
}

void Item_Building::SetUpgradeReady(bool ready) {
  if (!particleSystemUpgradeReady) return;
  ready ? particleSystemUpgradeReady->Play() : particleSystemUpgradeReady->Stop();
}

void Item_Building::SetPopulation(std::string_view text) { SetText(labelPopulation, text); }

void Item_Building::SetUpgradeValue(float value) { SetValue(progressBarUpgrade, value); }

void Item_Building::OnFrame() {
  if (!_info) return;
  // IsDue stands last in the condition, so the timer runs only while the building is selected and
  // the effect exists.
  if (_info->Selected() && fxBuildingSelect && IsDue(_timerSelectFX, kRingSeconds)) {
    fxBuildingSelect->Emit({.position = _info->position, .tilt = kRingTilt});
  }
  if (_info->curCostEffect() > 0 && fxBuildingRadius && IsDue(_timerEffectFX, kRangeWaveSeconds)) {
    EmitWave(*fxBuildingRadius);
  }
  // Shots that fall together are spread out: three at once give three waves, each more than 0.05 s
  // after the one before.
  if (_pendingShots > 0 && fxBuildingAttack && IsDue(_timerAttackFX, kShotWaveSeconds)) {
    EmitWave(*fxBuildingAttack);
    --_pendingShots;
  }
}

void Item_Building::OnChangeState(Building& building) {
  const Color color = OwnerColor();
  if (particleSystemUpgradeReady) particleSystemUpgradeReady->startColor = color;
  // A neutral building's sprite becomes fully transparent instead of being switched off.
  SetColor(spriteOwner, color.WithAlpha(building.playerID == Zelt::kNeutralID ? 0 : kOwnerAlpha));
  SetActive(spriteHuman, building.isHumanBuilding());
  if (labelPopulation) {
    SetPopulation(std::to_string(ToInt(building.CurrentPopulation)));
    SetUpgradeReady(IsUpgrading(building));
  }
  ShowBar(progressBarPopulation, building.RatioPopulation(), color);
  ShowBar(progressBarUpgrade, building.progressUpgradeValue(), color);
}

void Item_Building::OnChangeLevel(Building& /*building*/) {
  if (acUpgrade) VeskTools::PlayAudioClip(acUpgrade, 1, 0);
  if (fxBuildingUpgrade) fxBuildingUpgrade->Play();
}

void Item_Building::OnShot(Vec2 /*target*/) { ++_pendingShots; }

void Item_Building::OnSelect() {
  if (acSelect) VeskTools::PlayAudioClip(acSelect, 1, 0);
}

void Item_Building::OnAttack() { PlayOneOf(_acCurrentCry); }

void Item_Building::OnFight() { PlayOneOf(_acCurrentFight); }

// The centre, where most of the fighting is, takes the faintest clips.
void Item_Building::ChooseSounds() {
  // The choice is made once, in Init, from the building's place: y = -150 takes the near clips,
  // 150 the middle ones, and anything from -100 to 100 the far ones.
  const float y = _info->position.y;
  _acCurrentCry = y < -kCentreBand ? acArmyCryNear : y > kCentreBand ? acArmyCryMiddle : acArmyCryFar;
  _acCurrentFight = y < -kCentreBand ? acArmyFightNear : y > kCentreBand ? acArmyFightMiddle : acArmyFightFar;
}

void Item_Building::PlayOneOf(const Takes& takes) const {
  // A single missing take silences the whole set, so the random pick below can't land on an empty
  // one.
  if (std::ranges::count(takes, nullptr) > 0) return;
  const auto take = static_cast<size_t>(VeskMath::RandomValue(static_cast<int>(takes.size())));
  // The sound is panned by the building's x: 175 gives 0.5, and from 350 outwards it stays fully
  // on one side.
  VeskTools::PlayAudioClip(takes[take], 1, std::clamp(_info->position.x / kFullPanDistance, -1.0f, 1.0f));
}

void Item_Building::EmitWave(ParticleSystem& system) const {
  system.Emit(
      {.position = _info->position, .size = _info->CurrentRadiusEffect() * kWaveSizePerRadius, .color = OwnerColor()});
}

Color Item_Building::OwnerColor() const { return Zelt::ModelBody_Level::Body().Color32Values[_info->playerID]; }

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
