#include "scene/field/Weather.h"

#include "framework/util/VeskMath.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Phase = GameLayer_Weather::Phase;

Phase Between(const Phase& from, const Phase& to, float share) {
  const auto mix = [&](float Phase::*value) { return Lerp(from.*value, to.*value, share); };
  return {mix(&Phase::emitTime),  mix(&Phase::lifeTime), mix(&Phase::windDirection),
          mix(&Phase::windPower), mix(&Phase::minSize),  mix(&Phase::maxSize)};
}

}  // namespace

void ItemVfx_Weather::SetRate(float rate) {
  if (const bool blows = rate > 0; blows != _isPlaying) blows ? Play() : Stop();
  _rate = Clamp01(rate);
  for (const auto& [system, low, high] : _emitters) {
    if (system) system->rate = Lerp(low, high, _rate);
  }
  OnRateChanged();
}

void ItemVfx_Weather::Play() {
  _isPlaying = true;
  for (const Emitter& emitter : _emitters) {
    if (emitter.system) emitter.system->Play();
  }
}

void ItemVfx_Weather::Stop() {
  _isPlaying = false;
  for (const Emitter& emitter : _emitters) {
    if (emitter.system) emitter.system->Stop();
  }
}

Routine ItemVfx_Weather::UpdateRate() { co_await Seconds{1.0f}; }

void ItemVfx_Weather::OnFrame() {
  constexpr float kNoisePace = 0.1f;
  if (_isEnabled) SetRate(VeskMath::PerlinNoise1D(Clock::Time() * kNoisePace, 0.5f, 4, 0));
}

void ItemVfx_Snow::OnRateChanged() {
  constexpr Vec2 kCalmDrift(0, -50);
  constexpr Vec2 kStormDrift(-100, -100);
  if (vfxFlakes) vfxFlakes->velocityOverLifetime = Lerp(kCalmDrift, kStormDrift, Rate());
}

void GameLayer_Weather::Play(float startEnds, float workEnds, float closeEnds) {
  startTime = startEnds;
  workTime = workEnds;
  closeTime = closeEnds;
  if (!fx) return;
  Owner().SetActive(true);
  fx->Play();
  timer = emitTimer = 0;
}

void GameLayer_Weather::Stop(bool smooth) {
  if (smooth) {
    timer = std::max(timer, workTime);
    return;
  }
  if (fx) fx->Stop();
  Owner().SetActive(false);
}

void GameLayer_Weather::OnCreate() {
  fx = Owner().Get<ParticleSystem>();
  if (!fx) return;
  fx->playOnEnable = false;
  fx->Stop();
}

void GameLayer_Weather::OnFirstFrame() { Owner().SetActive(false); }

void GameLayer_Weather::OnFrame() {
  if (!fx || !fx->IsAlive()) return Owner().SetActive(false);
  timer += Clock::DeltaTime();
  emitTimer += Clock::DeltaTime();
  if (timer > closeTime) return fx->Stop();

  const Phase phase = PhaseNow();
  for (; phase.emitTime > 0 && emitTimer >= phase.emitTime; emitTimer -= phase.emitTime) EmitOne(phase);
}

Phase GameLayer_Weather::PhaseNow() const {
  if (timer < startTime) return Between(start, work, timer / startTime);
  return timer <= workTime ? work : Between(work, close, (timer - workTime) / (closeTime - workTime));
}

void GameLayer_Weather::EmitOne(const Phase& phase) {
  Owner().SetLocalAngle(phase.windDirection);
  fx->Emit(
      {.position = Vec2{VeskMath::RandomRange(-width / 2, width / 2), VeskMath::RandomRange(-height / 2, height / 2)},
       .velocity = Vec2(0, -phase.windPower),
       .size = VeskMath::RandomRange(phase.minSize, phase.maxSize),
       .lifetime = phase.lifeTime,
       .color = Color()});
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
