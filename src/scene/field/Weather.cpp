/*
 * Drives particle weather in two ways. An ItemVfx_Weather, while enabled, samples smooth noise
 * every frame and passes it to SetRate, which starts or stops the systems, spreads the strength
 * over their rates and then lets a subclass react. A GameLayer_Weather plays one timed shower
 * instead: Play wakes its object, OnFrame emits particles by hand, and the object goes back to
 * sleep once no particle is left alive.
 */
#include "scene/field/Weather.h"

#include "framework/util/VeskMath.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

void ItemVfx_Weather::SetRate(float rate) {
  // Play and Stop run only when the state flips, so a rate that changes every frame doesn't
  // restart the systems.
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
    // The larger value wins, so a shower that is already dying down isn't set back.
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

  const float interval = Now(startEmitTime, workEmitTime, closeEmitTime);
  // A long frame catches up: at 0.01 s, a timer of 0.035 emits three and keeps 0.005. The test for
  // a positive interval also keeps the loop from running forever.
  for (; interval > 0 && emitTimer >= interval; emitTimer -= interval) EmitOne();
}

float GameLayer_Weather::Now(float atStart, float atWork, float atClose) const {
  // A startTime of 0 never gets to this division, as the timer isn't below it.
  if (timer < startTime) return Lerp(atStart, atWork, timer / startTime);
  return timer <= workTime ? atWork : Lerp(atWork, atClose, (timer - workTime) / (closeTime - workTime));
}

void GameLayer_Weather::EmitOne() {
  const auto now = [this](float Phase::*value) { return Now(start.*value, work.*value, close.*value); };
  Owner().SetLocalAngle(now(&Phase::windDirection));
  fx->Emit(
      {.position = Vec2{VeskMath::RandomRange(-width / 2, width / 2), VeskMath::RandomRange(-height / 2, height / 2)},
       .velocity = Vec2(0, -now(&Phase::windPower)),
       .size = VeskMath::RandomRange(now(&Phase::minSize), now(&Phase::maxSize)),
       .lifetime = now(&Phase::lifeTime),
       .color = Color()});
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
