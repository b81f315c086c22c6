// A display that nobody sees, for tests, benchmarks and screenshots.
#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/Gpu.h"

namespace Kelvane {

/// While it lives there is a graphics device, and Display has its size. It needs no window system.
class OffscreenDisplay {
  struct Passkey {};

 public:
  /// Null when the machine offers no OpenGL ES 3.
  static std::unique_ptr<OffscreenDisplay> Open(int width, int height);

  explicit OffscreenDisplay(Passkey /*key*/) {}
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;
  ~OffscreenDisplay();

  /// Draws the world as it stands and returns the picture.
  Image Capture();

 private:
  void* _display = nullptr;
  void* _surface = nullptr;
  void* _context = nullptr;
  std::optional<Gpu> _gpu;
};

}  // namespace Kelvane
