// The running program: its display, its focus, and the loop that drives the world.
#pragma once

namespace Kelvane {

/// What the game draws on. The host keeps the size and density current.
struct Display {
  /// In pixels.
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dotsPerInch = 96.0f;
  /// Set by the game: false leaves the screen's sleep to the system's setting.
  static inline bool neverSleep = false;

  static float Aspect() { return static_cast<float>(width) / static_cast<float>(height); }
};

/// Where the loop gets its time and input and leaves its picture: a window, or a script with a fixed step.
class FrameHost {
 public:
  virtual ~FrameHost() = default;

  /// Waits for the next frame's turn, feeds Input, reports focus and pause, and returns the seconds that have passed.
  virtual float BeginFrame() = 0;
  virtual void Draw() = 0;
};

class Application {
 public:
  static inline int targetFrameRate = 60;

  /// Runs frames until a quit is requested, then shuts down.
  static void Run(FrameHost& host);
  /// One turn of the loop. While the application is paused, the world stands still.
  static void RunFrame(FrameHost& host);
  /// Gives the quit callbacks, then destroys every object.
  static void Shutdown();

  /// Ends the loop after this frame. Safe in a signal handler.
  static void Quit();
  static bool IsQuitRequested();
  static void CancelQuit();
  /// The first call of a program: a standard stream that was left closed takes none of the program's files and still
  /// fails as a closed one does, a write to a reader that has left or past a limit on the size of files fails as on a
  /// full disk, and QuitOnSignals.
  static void TakeSurroundings();
  /// Makes SIGINT, SIGTERM and SIGHUP request a quit, at any moment: a quit that the loop hasn't taken within
  /// quitGraceSeconds, as when the start is still under way, ends the program as the signal would have, and so does
  /// a second signal. A SIGALRM that the grace didn't set keeps its own meaning, and a signal that the program was
  /// started to ignore stays ignored.
  static void QuitOnSignals();
  static inline unsigned quitGraceSeconds = 5;

  /// While one lives, on any thread, an end that a signal brings waits for it: a save that has begun is finished.
  class Unbroken {
   public:
    Unbroken();
    ~Unbroken();
    Unbroken(const Unbroken&) = delete;
    Unbroken& operator=(const Unbroken&) = delete;
  };

  /// For hosts, between frames. The components hear of each change.
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
  static bool IsFocused();
  static bool IsPaused();
};

}  // namespace Kelvane
