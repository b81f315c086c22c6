#include "platform/core/Application.h"

#include <atomic>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/World.h"

namespace Kelvane {
namespace {

std::atomic<bool> quitRequested = false;
/// The signal that asked for the quit, or 0.
std::atomic<int> quitSignal = 0;
/// When the grace of that quit runs out, in seconds of the monotonic clock.
std::atomic<std::time_t> graceEnd = 0;
bool isFocused = true;
std::atomic<bool> isPaused = false;  // The sound device reads it too.

// The count of unbroken works under way, and above it the mark that the program is to end once none is.
constexpr unsigned kEnding = 1u << 31;
std::atomic<unsigned> unbroken = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free && std::atomic<std::time_t>::is_always_lock_free);

std::time_t MonotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec;
}

void HandleSignal(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // A signal doesn't make a read or a write that it cuts into fail.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// Ends the program as the quit's signal would have ended it, as no handler was there.
[[noreturn]] void EndNow() {
  const int signal = quitSignal;
  HandleSignal(signal, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  ::_exit(128 + signal);
}

// Ends the program now, or, while an unbroken work is under way, as soon as it is done.
void End(int signal) {
  int none = 0;
  quitSignal.compare_exchange_strong(none, signal);
  if (unbroken.fetch_or(kEnding) == 0) EndNow();
}

// A SIGALRM is the grace's only while it runs and once its time is up: any other is the one that was sent, and ends the
// program as it would have.
void EndOfGrace(int /*alarm*/) {
  const bool isOurs = quitSignal != 0 && MonotonicSeconds() >= graceEnd;
  if (!isOurs) quitSignal = SIGALRM;
  End(SIGALRM);
}

// A frame, or a start, that doesn't come to an end in time is ended where it stands, as is the program at a second
// signal. Saves are only ever replaced whole, and a save that has begun is finished first.
void QuitOnSignal(int signal) {
  int none = 0;
  if (!quitSignal.compare_exchange_strong(none, signal)) return End(signal);
  Application::Quit();
  graceEnd = MonotonicSeconds() + static_cast<std::time_t>(Application::quitGraceSeconds);
  HandleSignal(SIGALRM, EndOfGrace);
  ::alarm(Application::quitGraceSeconds);
}

}  // namespace

Application::Unbroken::Unbroken() {
  // The end has begun on another thread, which is about to end the program: this work must not begin.
  if ((unbroken.fetch_add(1) & kEnding) != 0) {
    for (;;) ::pause();
  }
}

Application::Unbroken::~Unbroken() {
  if (unbroken.fetch_sub(1) == (kEnding | 1u)) EndNow();
}

void Application::Run(FrameHost& host) {
  while (!IsQuitRequested()) RunFrame(host);
  Shutdown();
  // The quit was taken in time.
  ::alarm(0);
  HandleSignal(SIGALRM, SIG_DFL);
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

void Application::TakeSurroundings() {
  // A descriptor among 0, 1 and 2 that was left closed would be the next file the program opens, and the log would
  // then be written into it: a save, or the display's connection. It is taken, but open the other way round, so that
  // it still fails as a closed one does: what is printed there is lost, and says so, and a script there can't be read.
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1) continue;
    const int opened = ::open("/dev/null", descriptor == 0 ? O_WRONLY : O_RDONLY);
    if (opened != -1 && opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
  // A reader that leaves makes a write fail, and so does a limit on the size of files, as a full disk does: neither
  // ends the program.
  HandleSignal(SIGPIPE, SIG_IGN);
  HandleSignal(SIGXFSZ, SIG_IGN);
  QuitOnSignals();
}

void Application::QuitOnSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // One that the program was started to ignore, as nohup ignores the hangup of its terminal, is not to end it.
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    HandleSignal(signal, QuitOnSignal);
  }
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
