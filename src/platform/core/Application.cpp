#include "platform/core/Application.h"

#include <atomic>
#include <csignal>

#include "platform/core/World.h"

namespace Kelvane {
namespace {

std::atomic<bool> quitRequested = false;
bool isFocused = true;
std::atomic<bool> isPaused = false;  // The sound device reads it too.

}  // namespace

void Application::Run(FrameHost& host) {
  while (!IsQuitRequested()) RunFrame(host);
  Shutdown();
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
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int /*signal*/) { Quit(); });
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
