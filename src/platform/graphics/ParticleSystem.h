// Swarms of short-lived sprites.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Curve.h"
#include "platform/graphics/Drawable.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Sprite.h"

namespace Kelvane {

/// A number drawn anew for each particle: one value, or anything between two.
struct Spread {
  constexpr Spread(float value = 0.0f) : min(value), max(value) {}
  constexpr Spread(float least, float most) : min(least), max(most) {}

  float min;
  float max;
};

/// Where particles are born and which way they leave.
struct EmitterShape {
  enum class Kind {
    /// Anywhere in a rectangle of the size `scale`, leaving along `direction`.
    Box,
    /// Anywhere in an ellipse of the radii `radius` * `scale`, leaving outward.
    Disc,
    /// The same, but on its rim.
    Ring,
  };

  Kind kind = Kind::Disc;
  Vec2 position{0.0f};
  Vec2 scale{1.0f};
  float radius = 0.0f;
  /// Degrees counter-clockwise from the x axis.
  Spread direction = 90.0f;
};

/// What a system emits and how it moves and looks. Lengths are in units, times in seconds, angles in degrees.
/// Every field may be changed at any time.
struct ParticleSettings {
  /// Keeps the sprites alive.
  std::shared_ptr<Atlas> atlas;
  /// Each particle takes one at random. With none, particles are plain squares.
  std::vector<const Sprite*> sprites;
  Blend blend = Blend::Alpha;
  /// Used instead of the plain material of `blend`.
  std::shared_ptr<Material> material;

  /// Particles a second while playing.
  float rate = 0.0f;
  /// Particles emitted at once by each Play.
  int burst = 0;
  /// How long playing lasts; without a value, until Stop.
  std::optional<float> duration;
  /// Whether becoming active starts it playing.
  bool playOnEnable = true;
  /// Whether Play begins as if it had been playing for a lifetime.
  bool prewarm = false;
  int maxParticles = 1000;
  /// Particles stay behind when the object moves, and their positions are in the world, not in its local units.
  bool worldSpace = false;
  EmitterShape shape;

  Spread lifetime = 1.0f;
  Spread speed;
  /// The width; the height follows the sprite's proportions.
  Spread size = 16.0f;
  Spread angle;
  Spread spin;
  Color startColor;
  /// With a value, each particle's colour lies between this one and `startColor`.
  std::optional<Color> otherColor;

  /// Added to every particle's own velocity.
  Vec2 velocityOverLifetime{0.0f};
  Vec2 gravity{0.0f};
  /// The share of its own velocity that a particle loses in a second.
  float drag = 0.0f;
  /// The speed at which particles wander from their course.
  float flutter = 0.0f;

  /// Factors over the share of the lifetime that has passed.
  Curve<float> sizeOverLifetime;
  Curve<float> alphaOverLifetime;
  Curve<Color> colorOverLifetime;
  /// How far particles lean back from the viewer: at 60 a circle looks half as high as wide.
  float tilt = 0.0f;
  /// Turns each sprite's x axis along its motion, before `angle`.
  bool faceMotion = false;
  /// With `faceMotion`, lengthens a particle by the way it makes in this time.
  float stretch = 0.0f;
  /// For a round sprite with an empty middle: the share of its radius that needn't be drawn.
  float hollow = 0.0f;
};

struct Particle {
  Vec2 position{};
  Vec2 velocity{};
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  float size = 0.0f;
  float angle = 0.0f;
  float spin = 0.0f;
  float tilt = 0.0f;
  Color color;
  /// In [0, 1): chooses the sprite and the phase of the flutter.
  float seed = 0.0f;
};

/// What one Emit sets instead of the settings.
struct EmitParams {
  /// Stands in for the object's origin; the shape still spreads particles around it.
  std::optional<Vec2> position;
  std::optional<Vec2> velocity;
  std::optional<float> size;
  std::optional<float> lifetime;
  std::optional<Color> color;
  std::optional<float> tilt;
};

/// Its particles move whether it is playing or not, and vanish when it is disabled.
///
///     object.Add<ParticleSystem>(ParticleSettings{.rate = 20.0f, .speed = {40.0f, 80.0f}});
class ParticleSystem : public Drawable, public ParticleSettings {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : ParticleSettings(std::move(settings)) {}

  /// These two also reach the systems below this one's object. Play leaves a playing system alone.
  void Play();
  /// Ends the emission; the living particles run out.
  void Stop();
  void Clear() { _particles.clear(); }

  [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
  /// Still emitting, or some particle lives.
  [[nodiscard]] bool IsAlive() const { return _isPlaying || !_particles.empty(); }

  void Emit(int count) { Emit({}, count); }
  void Emit(const EmitParams& params, int count = 1);

  /// The living particles, oldest first, to read and to change.
  [[nodiscard]] std::span<Particle> Particles() { return _particles; }
  [[nodiscard]] std::span<const Particle> Particles() const { return _particles; }

  void Draw(Canvas& canvas) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;

 private:
  void Start();
  void Simulate(float seconds);
  void EmitByRate(float seconds);
  void Move(Particle& particle, float seconds) const;
  [[nodiscard]] Particle Spawn(const EmitParams& params) const;
  void DrawParticle(Canvas& canvas, const Particle& particle, const Sprite* sprite) const;

  std::vector<Particle> _particles;
  bool _isPlaying = false;
  /// The burst and the prewarming wait for the next step, by which the emitter has been placed.
  bool _isStarting = false;
  float _playTime = 0.0f;
  float _particlesOwed = 0.0f;
};

}  // namespace Kelvane
