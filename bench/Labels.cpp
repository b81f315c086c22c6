// What labels cost a frame before the device draws them. "layouts" counts text layouts a frame.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Root.h"
#include "platform/ui/TextLayout.h"

namespace Kelvane {
namespace {

/// `textOf` gives a label's text from its index and the frame's number.
void RunLabels(benchmark::State& state, int count, const std::function<std::string(int, int)>& textOf) {
  Object& root = ui::Root::Create(Object::Create("Scene"));
  std::vector<ui::Label*> labels;
  for (int i = 0; i < count; ++i) {
    labels.push_back(&ui::AddWidget<ui::Label>(root, "label", ui::Anchors::Pin(ui::kCenter, {}, {200, 40})));
    labels.back()->style.outline = 2;
  }

  Canvas canvas;
  int frame = 0;
  // The frame's number goes up after the texts are set, so the first call shows frame 0. Recording
  // runs as a callback inside the world's step, into a canvas emptied just before.
  const auto step = [&] {
    for (int i = 0; i < count; ++i) labels[i]->SetText(textOf(i, frame));
    ++frame;
    canvas.Reset();
    World::Step(1.0f / 30, [&] { Graphics::Record(*root.Get<Camera>(), canvas); });
  };
  // One step outside the measurement: the layouts that the labels need for their first texts are
  // done before `before` is read, so they don't count.
  step();

  const std::int64_t before = ui::TextLayout::Count();
  for ([[maybe_unused]] auto iteration : state) step();
  // The library divides this total by the iterations: 300 layouts in 100 frames are reported as 3.
  state.counters["layouts"] = {static_cast<double>(ui::TextLayout::Count() - before),
                               benchmark::Counter::kAvgIterations};
  World::DestroyAll();
}

void HundredUnchangedLabels(benchmark::State& state) {
  // The text depends on the index alone, so `SetText` gets the same words in each frame.
  RunLabels(state, 100, [](int index, int /*frame*/) { return fmt::format("Label {}", index); });
}
BENCHMARK(HundredUnchangedLabels)->Unit(benchmark::kMicrosecond);

void TwentyCountersThatRepeat(benchmark::State& state) {
  // Frame 0 shows 0 to 19 and frame 1 shows 1 to 20, so 19 of the 20 texts were on a neighbour one
  // frame earlier. After 100 frames the whole set comes round again.
  RunLabels(state, 20, [](int index, int frame) { return std::to_string((index + frame) % 100); });
}
BENCHMARK(TwentyCountersThatRepeat)->Unit(benchmark::kMicrosecond);

void OneNewTextAFrame(benchmark::State& state) {
  // The number grows with each frame, so no text comes back within a run.
  RunLabels(state, 1, [](int /*index*/, int frame) { return fmt::format("Score: {}", frame); });
}
BENCHMARK(OneNewTextAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kelvane
