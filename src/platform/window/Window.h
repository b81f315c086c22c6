// The desktop window: the game's display, its mouse, fingers and keys, and its pace.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/graphics/Gpu.h"

struct SDL_Window;
union SDL_Event;

namespace Kelvane {

class Window final : public FrameHost {
  struct Passkey {};

 public:
  /// Null, with the reason in `error`, when there is no display or no OpenGL ES 3.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);

  explicit Window(Passkey /*key*/) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  void SetIcon(const Image& icon);

  float BeginFrame() override;
  void Draw() override;

 private:
  using SteadyClock = std::chrono::steady_clock;

  bool Create(const std::string& title);
  void SleepUntilNextFrame();
  void MeasureDisplay();
  void Dispatch(const SDL_Event& event);
  void OnWindowEvent(int event);
  void OnMouseButton(const SDL_Event& event);
  void OnMouseMove(Vec2 point);
  void OnFinger(const SDL_Event& event);
  void Feed(PointerEvent::Phase phase, int pointer, Vec2 position);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::optional<Gpu> _gpu;
  Vec2 _pixelsPerPoint{1.0f};
  Vec2 _mouse{0.0f};
  /// Where each pointer that is down was last seen.
  std::map<int, Vec2> _pressed;
  std::map<std::int64_t, int> _pointerOfFinger;
  bool _keepsScreenAwake = false;
  SteadyClock::time_point _frameStart = SteadyClock::now();
  SteadyClock::time_point _frameDue = _frameStart;
};

}  // namespace Kelvane
