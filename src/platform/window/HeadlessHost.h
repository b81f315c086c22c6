// Runs the frame loop with no window: at a fixed step, as fast as it can, drawing only when asked.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Application.h"
#include "platform/graphics/OffscreenDisplay.h"

namespace Kelvane {

class HeadlessHost final : public FrameHost {
 public:
  static constexpr float kStep = 1.0f / 30.0f;

  /// In milliseconds.
  struct FrameCost {
    double beforeDrawing;
    double whole;
  };

  /// Gives Display that size.
  HeadlessHost(int width, int height);

  /// From now on every frame is drawn and timed. False when the machine can't draw.
  bool MeasureFrames();
  [[nodiscard]] const std::vector<FrameCost>& Costs() const { return _costs; }
  void ForgetCosts() { _costs.clear(); }

  /// The world as it stands; nothing when the machine can't draw.
  std::optional<Image> Capture();

  float BeginFrame() override;
  void Draw() override;

 private:
  bool OpenDisplay();

  std::unique_ptr<OffscreenDisplay> _display;
  bool _measures = false;
  std::chrono::steady_clock::time_point _frameStart;
  std::vector<FrameCost> _costs;
};

}  // namespace Kelvane
