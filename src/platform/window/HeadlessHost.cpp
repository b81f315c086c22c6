/*
 * The offscreen display opens on first need, for a capture or for measuring, and both then share
 * it. Draw returns at once until MeasureFrames has succeeded; from then on it times against the
 * start that BeginFrame stamped.
 */
#include "platform/window/HeadlessHost.h"

#include "platform/graphics/Graphics.h"

namespace Kelvane {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

HeadlessHost::HeadlessHost(int width, int height) {
  Display::width = width;
  Display::height = height;
}

bool HeadlessHost::MeasureFrames() {
  _measures = OpenDisplay();
  return _measures;
}

std::optional<Image> HeadlessHost::Capture() {
  if (!OpenDisplay()) return std::nullopt;
  return _display->Capture();
}

float HeadlessHost::BeginFrame() {
  _frameStart = std::chrono::steady_clock::now();
  return kStep;
}

void HeadlessHost::Draw() {
  if (!_measures) return;
  const double beforeDrawing = MillisecondsSince(_frameStart);
  Graphics::DrawFrame();
  // Finish comes before the second reading, so that the GPU's work counts in the whole.
  Gpu::Current()->Finish();
  // Both figures run from the frame's start: 4 and 10 mean 6 ms of drawing.
  _costs.push_back({beforeDrawing, MillisecondsSince(_frameStart)});
}

bool HeadlessHost::OpenDisplay() {
  if (!_display) _display = OffscreenDisplay::Open(Display::width, Display::height);
  return _display != nullptr;
}

}  // namespace Kelvane
