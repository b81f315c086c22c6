/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into the game's input and
 * application state. Open builds the window step by step and gives up with a reason if one fails.
 * After that each frame is a BeginFrame, which sleeps, handles events and returns the time passed,
 * and then a Draw. Pointer positions are converted to pixels before they reach Feed, whose record
 * of held pointers decides which releases count and what a loss of focus must cancel.
 */
#include "platform/window/Window.h"

#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "platform/core/Names.h"
#include "platform/graphics/Graphics.h"

namespace Kelvane {
namespace {

using Phase = PointerEvent::Phase;

constexpr glm::ivec2 kDesignSize{1280, 720};
constexpr glm::ivec2 kLeastSize{640, 360};
constexpr int kPausedFrameRate = 10;

/// The design size, enlarged in quarter steps for as long as it leaves room on the desktop.
glm::ivec2 OpeningSize() {
  constexpr float kShareOfDesktop = 0.8f;
  // Should the query fail, the desktop counts as the design size and the scale comes out as 1.
  SDL_Rect desktop{0, 0, kDesignSize.x, kDesignSize.y};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const Vec2 room = Vec2(desktop.w, desktop.h) / Vec2(kDesignSize);
  const float fits = std::min(room.x, room.y);
  // A usable desktop of 2560x1400 has room for 1.94 times the height; 0.8 of that is 1.56, which
  // rounds down to 1.5 and opens at 1920x1080. A desktop smaller than the design gets the exact
  // fit instead, without the margin.
  const float scale = fits < 1.0f ? fits : std::max(1.0f, std::floor(fits * kShareOfDesktop * 4.0f) / 4.0f);
  return Vec2(kDesignSize) * scale;
}

// Without one of these the library would settle for a window that nobody can see.
bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"); }

// Call it only once video has started: before that SDL has no current driver and returns null,
// which a string_view can't be made from. A driver named in the environment was chosen on purpose,
// so it is no fallback.
bool FellBackToInvisibleDriver() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  // Digits go by distance from zero, so SDLK_3 becomes Digit0 + 3; this needs the ten digits to
  // stand in order in Key. A digit or a bracket is no valid enumerator name, so the lookup by
  // SDL's key name below can't serve them.
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + code - SDLK_0);
  if (code == SDLK_MINUS) return Key::Minus;
  if (code == SDLK_EQUALS) return Key::Equals;
  if (code == SDLK_LEFTBRACKET) return Key::LeftBracket;
  if (code == SDLK_RIGHTBRACKET) return Key::RightBracket;
  if (code == SDLK_AC_BACK) return Key::Escape;
  return ParseEnum<Key>(SDL_GetKeyName(code));
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  // Interrupt and terminate signals keep their usual effect instead of arriving as SDL_QUIT.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Fingers have their own events here; without this a touch would arrive a second time as a mouse
  // press.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that brings the window to the front also reaches the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL holds the screen saver off by default. Here it stays allowed until BeginFrame sees
  // Display::neverSleep set.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

  // Made before anything starts, so that each early return below cleans up through the destructor,
  // which copes with a missing context or window.
  auto window = std::make_unique<Window>(Passkey{});
  const bool isStarted = HasDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && !isStarted) {
    error =
        std::string("the video driver \"") + driver + "\" that SDL_VIDEODRIVER names can't be used: " + SDL_GetError();
    return nullptr;
  }
  // The order matters: the driver is asked for only when video has started.
  if (!isStarted || FellBackToInvisibleDriver()) {
    error = "there is no display to open a window on";
    return nullptr;
  }
  if (!window->Create(title)) {
    error = std::string("OpenGL ES 3 is not available: ") + SDL_GetError();
    return nullptr;
  }
  return window;
}

Window::~Window() {
  // The GPU's objects need the context, and the context needs the window, so they go in that
  // order.
  _gpu.reset();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetIcon(const Image& icon) {
  // The surface only borrows the icon's pixels, at four bytes each, and SDL copies them for the
  // window, so the icon need not outlive this call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) SDL_SetWindowIcon(_window, surface);
  SDL_FreeSurface(surface);
}

float Window::BeginFrame() {
  // Sleeping comes before polling, so that the frame works with the latest input.
  SleepUntilNextFrame();
  for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
  // The exchange stores the new wish and compares the old one, so SDL is called only on a change.
  if (std::exchange(_keepsScreenAwake, Display::neverSleep) != Display::neverSleep) {
    _keepsScreenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  const auto now = SteadyClock::now();
  // Measured from one frame's start to the next, so sleep, drawing and swap are all included. The
  // first frame counts from the window's construction.
  return std::chrono::duration<float>(now - std::exchange(_frameStart, now)).count();
}

void Window::Draw() {
  Graphics::DrawFrame();
  SDL_GL_SwapWindow(_window);
}

bool Window::Create(const std::string& title) {
  // These attributes must be set before the window and its context are created, or they have no
  // effect on them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);

  const glm::ivec2 size = OpeningSize();
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
  // Covers a failed window too, since that leaves the context null.
  if (!_context) return false;

  SDL_SetWindowMinimumSize(_window, kLeastSize.x, kLeastSize.y);
  SDL_GL_SetSwapInterval(1);
  // Keys are commands here, so no input method may swallow them.
  SDL_StopTextInput();
  MeasureDisplay();
  // Creating the context also made it current, so the GPU can be set up now.
  _gpu.emplace();
  return true;
}

// Frames fall due on a fixed beat, so that oversleeping one doesn't delay the rest; a late frame starts a new beat.
void Window::SleepUntilNextFrame() {
  const int rate = Application::IsPaused() ? kPausedFrameRate : std::max(Application::targetFrameRate, 1);
  // At 60 frames a second the beat is 16.7 ms: a frame due at 100 that wakes at 103 is followed by
  // one due at 116.7. If it is already 130 by then, the next is due at once and the beat goes on
  // from 130. The rate is at least 1, which keeps the division valid.
  _frameDue = std::max(_frameDue + SteadyClock::duration(std::chrono::seconds(1)) / rate, SteadyClock::now());
  std::this_thread::sleep_until(_frameDue);
}

void Window::MeasureDisplay() {
  glm::ivec2 points{1};
  glm::ivec2 pixels{1};
  SDL_GetWindowSize(_window, &points.x, &points.y);
  SDL_GL_GetDrawableSize(_window, &pixels.x, &pixels.y);
  Display::width = std::max(pixels.x, 1);
  Display::height = std::max(pixels.y, 1);
  // SDL gives mouse positions in points, the game works in pixels. On a high-density screen 1280
  // points may be 2560 pixels, a factor of 2.
  _pixelsPerPoint = Vec2(Display::width, Display::height) / Vec2(glm::max(points, 1));

  float density = 0.0f;
  // Where the density is unknown, the earlier value stays.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &density, nullptr, nullptr) == 0 && density > 0.0f) {
    Display::dotsPerInch = density;
  }
}

void Window::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return OnWindowEvent(event.window.event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return OnMouseButton(event);
    case SDL_MOUSEMOTION:
      return OnMouseMove({event.motion.x, event.motion.y});
    case SDL_MOUSEWHEEL:
      // Both axes become one number: up and left count as positive, down and right as negative.
      return Input::Feed(
          {.phase = Phase::Wheel, .position = _mouse, .scroll = event.wheel.preciseY - event.wheel.preciseX});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return OnFinger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = KeyOf(event.key.keysym.sym)) Input::Feed(*key, event.type == SDL_KEYDOWN);
      return;
    default:
      return;
  }
}

void Window::OnWindowEvent(int event) {
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return MeasureDisplay();
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Application::SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The record is emptied before the cancels go out, so a release that arrives later finds no
      // press and Feed drops it.
      for (const auto& [pointer, position] : std::exchange(_pressed, {}))
        Input::Feed({Phase::Cancel, pointer, position});
      // A finger still on the screen is ignored from here until it touches down anew.
      _pointerOfFinger.clear();
      return Application::SetFocused(false);
    case SDL_WINDOWEVENT_MINIMIZED:
      return Application::SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      return Application::SetPaused(false);
    default:
      return;
  }
}

void Window::OnMouseButton(const SDL_Event& event) {
  if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) return;
  const int pointer = event.button.button == SDL_BUTTON_LEFT ? PointerEvent::kLeftButton : PointerEvent::kRightButton;
  _mouse = Vec2(event.button.x, event.button.y) * _pixelsPerPoint;
  Feed(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, pointer, _mouse);
}

void Window::OnMouseMove(Vec2 point) {
  _mouse = point * _pixelsPerPoint;
  // Sent with no button held as well, which lets the game follow a hovering mouse. The right
  // button's pointer moves only while it is pressed.
  Feed(Phase::Move, PointerEvent::kLeftButton, _mouse);
  if (_pressed.contains(PointerEvent::kRightButton)) Feed(Phase::Move, PointerEvent::kRightButton, _mouse);
}

void Window::OnFinger(const SDL_Event& event) {
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) on 1920x1080 is (960, 270).
  const Vec2 position = Vec2(event.tfinger.x, event.tfinger.y) * Vec2(Display::width, Display::height);
  if (event.type == SDL_FINGERDOWN) {
    // Takes the lowest number that isn't held. With 0 and 1 down, lifting 0 makes the next finger
    // 0 again.
    int pointer = 0;
    while (_pressed.contains(pointer)) ++pointer;
    _pointerOfFinger[event.tfinger.fingerId] = pointer;
    return Feed(Phase::Down, pointer, position);
  }
  const auto finger = _pointerOfFinger.find(event.tfinger.fingerId);
  if (finger == _pointerOfFinger.end()) return;
  Feed(event.type == SDL_FINGERUP ? Phase::Up : Phase::Move, finger->second, position);
  if (event.type == SDL_FINGERUP) _pointerOfFinger.erase(finger);
}

// The release of a press that was cancelled, or that began outside the window, is no event for the game.
void Window::Feed(Phase phase, int pointer, Vec2 position) {
  if (phase == Phase::Up && _pressed.erase(pointer) == 0) return;
  // A hovering move isn't recorded, and a release has just been erased, so the map holds held
  // pointers only.
  if (phase == Phase::Down || _pressed.contains(pointer)) _pressed[pointer] = position;
  Input::Feed({phase, pointer, position});
}

}  // namespace Kelvane
