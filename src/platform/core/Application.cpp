#include "platform/core/Application.h"

#include <atomic>
#include <csignal>

#include <unistd.h>

#include "platform/core/World.h"

namespace Kelvane {
namespace {

std::atomic<bool> quitRequested = false;
/// The signal that asked for the quit, or 0.
std::atomic<int> quitSignal = 0;
bool isFocused = true;
std::atomic<bool> isPaused = false;  // The sound device reads it too.

void EndAsTheSignalWould(int /*alarm*/) {
  std::signal(quitSignal, SIG_DFL);
  std::raise(quitSignal);
}

// A frame, or a start, that doesn't come to an end in time is ended where it stands, as is the program at a second
// signal. Saves are only ever replaced whole, so no moment is a bad one.
void QuitOnSignal(int signal) {
  if (quitSignal.exchange(signal) != 0) EndAsTheSignalWould(SIGALRM);
  Application::Quit();
  ::alarm(Application::quitGraceSeconds);
}

}  // namespace

void Application::Run(FrameHost& host) {
  while (!IsQuitRequested()) RunFrame(host);
  Shutdown();
  // The quit was taken in time.
  ::alarm(0);
  quitSignal = 0;
}

void Application::RunFrame(FrameHost& host) {
  const float elapsed = host.BeginFrame();
  if (!isPaused) World::Step(elapsed, [&host] { host.Draw(); });
}

void Application::Shutdown() {
  World::NotifyQuit();
  World::DestroyAll();
}

void Application::Quit() { quitRequested = true; }

bool Application::IsQuitRequested() { return quitRequested; }

void Application::CancelQuit() { quitRequested = false; }

void Application::QuitOnSignals() {
  std::signal(SIGALRM, EndAsTheSignalWould);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, QuitOnSignal);
}

void Application::SetFocused(bool focused) {
  if (std::exchange(isFocused, focused) != focused) World::NotifyFocus(focused);
}

void Application::SetPaused(bool paused) {
  if (isPaused.exchange(paused) != paused) World::NotifyPause(paused);
}

bool Application::IsFocused() { return isFocused; }

bool Application::IsPaused() { return isPaused; }

}  // namespace Kelvane
