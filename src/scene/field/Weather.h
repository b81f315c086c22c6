// The four weathers of the regions, which swell and ease with time.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/graphics/ParticleSystem.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Any of a weather's particle systems may be absent.
class ItemVfx_Weather : public Component {
 public:
  /// Only an enabled weather follows the noise.
  bool _isEnabled = false;

  /// The strength, from 0 to 1. Setting it starts or stops the systems as need be.
  [[nodiscard]] float Rate() const { return _rate; }
  void SetRate(float rate);

  void Play();
  void Stop();
  static Routine UpdateRate();

 protected:
  /// A system with its particles a second at the least and the greatest strength.
  struct Emitter {
    const Handle<ParticleSystem>& system;
    float low;
    float high;
  };

  ItemVfx_Weather(std::initializer_list<Emitter> emitters) : _emitters(emitters) {}

  void OnFrame() override;
  virtual void OnRateChanged() {}

 private:
  std::vector<Emitter> _emitters;
  float _rate = 0.5f;
  bool _isPlaying = false;
};

class ItemVfx_Rain final : public ItemVfx_Weather {
 public:
  Handle<ParticleSystem> vfxDrops, vfxDrizzle;

  ItemVfx_Rain() : ItemVfx_Weather({{vfxDrops, 100, 500}, {vfxDrizzle, 10, 20}}) {}
};

class ItemVfx_Snow final : public ItemVfx_Weather {
 public:
  Handle<ParticleSystem> vfxFlakes, vfxFlashes;

  ItemVfx_Snow() : ItemVfx_Weather({{vfxFlakes, 100, 500}, {vfxFlashes, 100, 200}}) {}

 private:
  void OnRateChanged() override;
};

class ItemVfx_Firestorm final : public ItemVfx_Weather {
 public:
  Handle<ParticleSystem> vfxAshes, vfxDrizzle;

  ItemVfx_Firestorm() : ItemVfx_Weather({{vfxAshes, 100, 300}, {vfxDrizzle, 100, 300}}) {}
};

class ItemVfx_Sandstorm final : public ItemVfx_Weather {
 public:
  Handle<ParticleSystem> vfxDust, vfxFunnels, vfxDebris;

  ItemVfx_Sandstorm() : ItemVfx_Weather({{vfxDust, 2, 20}, {vfxFunnels, 1, 10}, {vfxDebris, 10, 100}}) {}
};

/// A shower with a set length: it builds up, holds and dies down. It drives the particle system on its own object,
/// which is inactive except while it plays.
class GameLayer_Weather final : public Component {
 public:
  /// How the shower looks at its beginning, at its height or at its end.
  struct Phase {
    float lifeTime;
    /// In degrees.
    float windDirection;
    float windPower;
    float minSize;
    float maxSize;
  };

  // For a view to choose from; the shower itself uses none of them.
  Handle<ParticleSystem> fxWeather_RainEasy, fxWeather_RainMiddle, fxWeather_RainHeavy;
  Handle<ParticleSystem> fxWeather_SnowfallEasy, fxWeather_SnowfallMiddle, fxWeather_SnowfallHeavy;
  Handle<ParticleSystem> fxWeather_WindGustEasy, fxWeather_WindGustMiddle, fxWeather_WindGustHeavy;

  float width = 1280;
  float height = 1280;
  /// Seconds between two particles.
  float startEmitTime = 0.1f;
  float workEmitTime = 0.01f;
  float closeEmitTime = 0.1f;
  Phase start{1, -10, 0, 12, 16};
  Phase work{1, -45, 100, 16, 24};
  Phase close{1, -10, 0, 12, 16};
  /// When the building up, the height and the dying down end.
  float startTime = 10;
  float workTime = 50;
  float closeTime = 60;

  void Play(float startEnds, float workEnds, float closeEnds);
  /// A smooth stop skips ahead to the dying down.
  void Stop(bool smooth);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  /// The present value of something that has these three.
  [[nodiscard]] float Now(float atStart, float atWork, float atClose) const;
  void EmitOne();

  Handle<ParticleSystem> fx;
  float timer = 0;
  float emitTimer = 0;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
