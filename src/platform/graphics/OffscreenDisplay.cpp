/*
 * Opens an EGL context on an off-screen buffer and reads frames back as images. Open goes from
 * display to config, surface and context, makes the context current and only then creates the Gpu.
 * The destructor goes the opposite way.
 */
#include "platform/graphics/OffscreenDisplay.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/core/Application.h"
#include "platform/graphics/Graphics.h"

namespace Kelvane {

std::unique_ptr<OffscreenDisplay> OffscreenDisplay::Open(int width, int height) {
  // clang-format off
  constexpr EGLint kWanted[] = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
      EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
      EGL_NONE};
  // clang-format on
  constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};

  // The surfaceless platform needs no window server.
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (!eglInitialize(display, nullptr, nullptr)) return nullptr;
  if (!eglChooseConfig(display, kWanted, &config, 1, &configs) || configs == 0) return nullptr;

  auto offscreen = std::make_unique<OffscreenDisplay>(Passkey{});
  offscreen->_display = display;
  offscreen->_surface = eglCreatePbufferSurface(display, config, size);
  offscreen->_context = eglCreateContext(display, config, EGL_NO_CONTEXT, kVersion);
  // From here on a failure also runs the destructor, which frees whichever of the two was made;
  // _gpu is still empty then.
  if (!offscreen->_surface || !offscreen->_context) return nullptr;
  if (!eglMakeCurrent(display, offscreen->_surface, offscreen->_surface, offscreen->_context)) return nullptr;

  Display::width = width;
  Display::height = height;
  // Comes last because OpenGL calls need a current context.
  offscreen->_gpu.emplace();
  return offscreen;
}

// The driver itself stays loaded: unloading it would hide its own allocations from the leak checker's roots.
OffscreenDisplay::~OffscreenDisplay() {
  // Reset by hand while the context is still current. Left to the member's own destruction, it
  // would come after the context is gone.
  _gpu.reset();
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(_display, _context);
  eglDestroySurface(_display, _surface);
}

Image OffscreenDisplay::Capture() {
  Graphics::DrawFrame();
  return _gpu->Read(nullptr);
}

}  // namespace Kelvane
