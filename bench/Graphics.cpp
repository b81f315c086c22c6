// What a frame full of sprites and particles costs before the device draws it, and with that.

#include "platform/graphics/Graphics.h"

#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/OffscreenDisplay.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Renderers.h"

namespace Kelvane {
namespace {

constexpr int kCount = 2000;
constexpr float kFrame = 1.0f / 30.0f;

// The renderers and the particle system hold pointers to `_sprite`, so a crowd must stay where it
// was built and keep that sprite alive as long as its objects. All members, `_root` among them,
// are set up before the constructor's body starts to use them.
class Crowd {
 public:
  Crowd() {
    for (int index = 0; index < kCount; ++index) _root.CreateChild("Sprite").Add<SpriteRenderer>().sprite = &_sprite;
    Object::Create("Particles")
        .Add<ParticleSystem>(ParticleSettings{.sprites = {&_sprite},
                                              .rate = kCount,
                                              .prewarm = true,
                                              .maxParticles = kCount,
                                              .shape = {.radius = 300.0f},
                                              .speed = {20.0f, 80.0f},
                                              .spin = {-90.0f, 90.0f},
                                              .alphaOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.1f}}});
  }
  // The body of a destructor runs before the members go, so the objects that point to `_sprite`
  // are destroyed while it still exists.
  ~Crowd() { World::DestroyAll(); }

  void Step() {
    // Sprites stand 24 apart in rows 16 apart. At a clock of 0 the first is at x = -576 and the
    // 51st at 624; being past 600, that one sends the next back by 1200 to -576, one row up. The
    // clock shifts the whole grid by 0 to 20, so the positions vary as time passes.
    Vec2 place(std::fmod(Clock::Time(), 20.0f) - 600.0f, -330.0f);
    for (Object* sprite : _root.Children()) {
      place += place.x > 600.0f ? Vec2(-1200.0f, 16.0f) : Vec2(24.0f, 0.0f);
      sprite->SetLocalPosition(place);
    }
    World::Step(kFrame);
  }

  Camera& camera = Object::Create("Camera").Add<Camera>();

 private:
  Sprite _sprite{.vertices = {Vec2(-12, 12), Vec2(12, 12), Vec2(-12, -12), Vec2(12, -12)},
                 .uv = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)},
                 .texture = Texture::FromImage(Image::Filled(32, 32, {200, 120, 60, 200}))};
  Object& _root = Object::Create("Sprites");
};

void MoveAndBatchSpritesAndParticles(benchmark::State& state) {
  Crowd crowd;
  Canvas canvas;
  for (auto _ : state) {
    crowd.Step();
    Graphics::Record(crowd.camera, canvas);
    canvas.Reset();
  }
}
BENCHMARK(MoveAndBatchSpritesAndParticles)->Unit(benchmark::kMillisecond);

void DrawSpritesAndParticles(benchmark::State& state) {
  // Declared before the crowd, so that it is destroyed after it.
  const auto display = OffscreenDisplay::Open(1280, 720);
  if (!display) return state.SkipWithError("OpenGL ES 3 is not available");
  Crowd crowd;
  for (auto _ : state) {
    crowd.Step();
    Graphics::DrawFrame();
    // Waits for the device, so that its work counts in the frame that caused it.
    Gpu::Current()->Finish();
  }
}
// Waiting for the device takes little processor time, so the wall clock has to be the measure
// here.
BENCHMARK(DrawSpritesAndParticles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Kelvane
