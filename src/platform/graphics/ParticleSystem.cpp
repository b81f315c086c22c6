/*
 * Emits, moves and draws short-lived particles. Start only raises flags; the next OnAnimate does
 * the prewarming and the burst, then simulates the frame. Simulate moves the living, removes the
 * dead and lets EmitByRate add new ones, which Spawn fills from the settings and any EmitParams.
 * Draw turns each particle into a quad or, for hollow sprites, a ring. Settings are read afresh at
 * each step, but what Spawn picked stays with the particle.
 */
#include "platform/graphics/ParticleSystem.h"

#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/graphics/Canvas.h"

namespace Kelvane {
namespace {

constexpr float kPrewarmStep = 0.1f;
constexpr float kFlutterRadiansPerSecond = 2.5f;

RandomSource& Chance() {
  static RandomSource source("Particles");
  return source;
}

// A spread of a single value uses up no random number.
float Pick(Spread spread) { return spread.min == spread.max ? spread.min : Chance().Range(spread.min, spread.max); }

Vec2 Heading(float degrees) { return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)}; }

// Rotates by the angle of `heading`, a unit vector: (1, 0) turned by (0, 1) gives (0, 1).
Vec2 Turned(Vec2 vector, Vec2 heading) { return heading * vector.x + Vec2(-heading.y, heading.x) * vector.y; }

struct Birth {
  Vec2 position;
  Vec2 heading;
};

Birth PickBirth(const EmitterShape& shape) {
  if (shape.kind == EmitterShape::Kind::Box) {
    const Vec2 share{Chance().Range(-0.5f, 0.5f), Chance().Range(-0.5f, 0.5f)};
    return {shape.position + share * shape.scale, Heading(Pick(shape.direction))};
  }
  // The scale stays in the heading too, so with a scale of (1, 0.5) particles leave straight up at
  // half the speed of those going sideways.
  const Vec2 outward = Heading(Chance().Range(0.0f, 360.0f)) * shape.scale;
  // The root spreads them evenly over the area: a quarter of the disc lies within half its radius,
  // and the root of 0.25 is 0.5.
  const float reach = shape.kind == EmitterShape::Kind::Ring ? 1.0f : std::sqrt(Chance().Value());
  return {shape.position + outward * shape.radius * reach, outward};
}

/// Covers only the ring of a quad that reaches from `hollow` of its radius to its sides.
void DrawRing(Canvas& canvas, const std::array<Vertex, 4>& quad, float hollow) {
  constexpr int kSegments = 16;
  // Maps a point of the square from -1 to 1 onto the quad, with corner 2 as origin and corners 3
  // and 0 as the ends of its axes. The clamp keeps points within the sprite's part of the texture.
  const auto at = [&quad](Vec2 point) {
    const Vec2 share = glm::clamp(point, -1.0f, 1.0f) / 2.0f + 0.5f;
    const auto mix = [&](Vec2 Vertex::*part) {
      return quad[2].*part + (quad[3].*part - quad[2].*part) * share.x + (quad[0].*part - quad[2].*part) * share.y;
    };
    return Vertex{mix(&Vertex::position), mix(&Vertex::uv), quad[0].color};
  };
  // The corners lie far enough out for the straight edges to clear the circle.
  const float outer = 1.0f / std::cos(kPi / kSegments);
  for (int segment = 0; segment < kSegments; ++segment) {
    const Vec2 from = Heading((static_cast<float>(segment) - 0.5f) * 360.0f / kSegments);
    const Vec2 to = Heading((static_cast<float>(segment) + 0.5f) * 360.0f / kSegments);
    // The inner edge is a chord between points on the hollow circle, so it dips into the hollow
    // and cuts nothing off the ring.
    canvas.Quad({at(from * outer), at(to * outer), at(from * hollow), at(to * hollow)});
  }
}

}  // namespace

void ParticleSystem::Play() {
  for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>()) system->Start();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* system : Owner().GetAllInChildren<ParticleSystem>()) system->_isPlaying = false;
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  // At maxParticles the rest of the count is dropped, not put off.
  for (; count > 0 && std::ssize(_particles) < maxParticles; --count) _particles.push_back(Spawn(params));
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
  _isPlaying = false;
  Clear();
}

void ParticleSystem::OnAnimate() {
  // The flag is cleared in any case, so a Stop before the first step cancels the burst.
  if (std::exchange(_isStarting, false) && _isPlaying) {
    // A longest lifetime of 2 seconds makes about 20 steps. They count towards `duration`, and
    // they come before the burst so as not to age it.
    const int prewarmSteps = prewarm ? ToInt(lifetime.max / kPrewarmStep) : 0;
    for (int step = 0; step < prewarmSteps; ++step) Simulate(kPrewarmStep);
    Emit(burst);
  }
  Simulate(Clock::DeltaTime());
}

void ParticleSystem::Start() {
  if (std::exchange(_isPlaying, true)) return;
  _isStarting = true;
  _playTime = 0.0f;
}

void ParticleSystem::Simulate(float seconds) {
  // The order matters: the dead make room under maxParticles before new ones are born, and
  // newborns, already moved by EmitByRate, aren't moved twice.
  for (Particle& particle : _particles) Move(particle, seconds);
  std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
  if (_isPlaying) EmitByRate(seconds);
}

// Each particle is moved on by the time since it fell due, so that a stream doesn't come in clumps.
void ParticleSystem::EmitByRate(float seconds) {
  _playTime += seconds;
  // Takes effect from the next step on; the step that reaches the duration still emits.
  _isPlaying = !duration || _playTime < *duration;
  if (rate <= 0.0f) return;

  _particlesOwed = std::min(_particlesOwed + rate * seconds, static_cast<float>(maxParticles));
  // At a rate of 20 and a step of 0.1 seconds two are owed: the first is moved on by (2 - 1) / 20
  // = 0.05 seconds, the second by none.
  for (; _particlesOwed >= 1.0f; _particlesOwed -= 1.0f) {
    // The debt is still paid off while the system is full, or it would come out as a clump once
    // there is room.
    if (std::ssize(_particles) >= maxParticles) continue;
    Move(_particles.emplace_back(Spawn({})), std::min((_particlesOwed - 1.0f) / rate, seconds));
  }
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
  particle.remainingLifetime -= seconds;
  particle.velocity += gravity * seconds;
  // Without the lower bound a long step would reverse the motion: a drag of 5 over 0.3 seconds
  // gives a factor of -0.5.
  particle.velocity *= std::max(1.0f - drag * seconds, 0.0f);
  particle.position += (particle.velocity + velocityOverLifetime) * seconds;
  particle.angle += particle.spin * seconds;
  if (flutter != 0.0f) {
    // The seed sets particles of equal age apart, so that they don't sway in unison.
    const float phase = particle.remainingLifetime * kFlutterRadiansPerSecond + particle.seed * 100.0f;
    particle.position += Vec2(std::sin(phase), 0.5f * std::cos(1.3f * phase)) * flutter * seconds;
  }
}

Particle ParticleSystem::Spawn(const EmitParams& params) const {
  Birth birth = PickBirth(shape);
  float scale = 1.0f;
  // A given position is taken as it is, without the object's transform, even in world space.
  if (params.position) {
    birth.position += *params.position;
  } else if (worldSpace) {
    // The zero in w keeps the object's position out of the heading. Its scale stays in, so an
    // object twice as large emits twice as fast.
    birth = {Owner().ToWorld({birth.position, 0.0f}), Owner().LocalToWorld() * Vec4(birth.heading, 0.0f, 0.0f)};
    scale = glm::length(Owner().LocalToWorld()[0]);
  }
  const float life = params.lifetime.value_or(Pick(lifetime));
  return {.position = birth.position,
          .velocity = params.velocity.value_or(birth.heading * Pick(speed)),
          .remainingLifetime = life,
          .startLifetime = life,
          .size = params.size.value_or(Pick(size) * scale),
          .angle = Pick(angle),
          .spin = Pick(spin),
          .tilt = params.tilt.value_or(tilt),
          .color = params.color.value_or(otherColor ? Lerp(startColor, *otherColor, Chance().Value()) : startColor),
          .seed = Chance().Value()};
}

void ParticleSystem::Draw(Canvas& canvas) {
  if (worldSpace) canvas.SetTransform(Mat4(1.0f));
  const Material& shading = material ? *material : Material::Plain(blend);
  for (const Particle& particle : _particles) {
    // The seed never changes by itself, so a particle keeps its sprite: 0.5 among four gives index
    // 2. Without sprites the index is out of range and the pointer null.
    const auto choice = ToInt<std::size_t>(particle.seed * static_cast<float>(sprites.size()));
    const Sprite* sprite = choice < sprites.size() ? sprites[choice] : nullptr;
    canvas.Use(sprite ? sprite->texture.get() : nullptr, shading);
    DrawParticle(canvas, particle, sprite);
  }
}

void ParticleSystem::DrawParticle(Canvas& canvas, const Particle& particle, const Sprite* sprite) const {
  // Clamped because a newborn may have been moved past its end, and is drawn once before the next
  // step removes it.
  const float age = Clamp01(1.0f - particle.remainingLifetime / particle.startLifetime);
  Color color = particle.color * colorOverLifetime.At(age);
  color.a *= alphaOverLifetime.At(age, 1.0f);
  const Color32 tint = Color32::From(color);
  if (tint.a == 0) return;

  const float width = particle.size * sizeOverLifetime.At(age, 1.0f);
  Vec2 half = Vec2(width, sprite ? width * sprite->Size().y / sprite->Size().x : width) / 2.0f;
  Vec2 heading = particle.angle == 0.0f ? Vec2(1.0f, 0.0f) : Heading(particle.angle);
  if (const Vec2 motion = particle.velocity + velocityOverLifetime; faceMotion && motion != Vec2(0.0f)) {
    heading = Turned(heading, Normalized(motion));
    // Half goes to either end: a speed of 100 with a stretch of 0.1 adds 10 to the length.
    half.x += glm::length(motion) * stretch / 2.0f;
  }
  // Applied after turning, so it flattens along the y axis of the space and not of the sprite: a
  // tilt of 60 halves the height.
  const Vec2 lean(1.0f, particle.tilt == 0.0f ? 1.0f : std::cos(particle.tilt * kDegreesToRadians));
  const Vec2 right = heading * half.x * lean;
  const Vec2 up = Vec2(-heading.y, heading.x) * half.y * lean;

  static constexpr std::array<Vec2, 4> kWholeTexture = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
  const auto& uv = sprite ? sprite->uv : kWholeTexture;
  const Vec2 centre = particle.position;
  // Top left, top right, bottom left, bottom right before turning; DrawRing relies on this order.
  const std::array<Vertex, 4> quad = {{{centre - right + up, uv[0], tint},
                                       {centre + right + up, uv[1], tint},
                                       {centre - right - up, uv[2], tint},
                                       {centre + right - up, uv[3], tint}}};
  hollow > 0.0f ? DrawRing(canvas, quad, hollow) : canvas.Quad(quad);
}

}  // namespace Kelvane
