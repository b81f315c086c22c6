// Lets a test have an earlier run of the game: a process that shares nothing with it but the files.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Kelvane::Testing {

/// Starts `run` in a child process. Call it before the test itself touches the store or loads a resource.
inline pid_t StartEarlierRun(const std::function<void()>& run) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child != 0) return child;
  run();
  std::fflush(nullptr);
  ::_exit(testing::Test::HasFailure() ? 1 : 0);
}

/// The same, waiting for its end. A failure in there fails the test.
inline void EarlierRun(const std::function<void()>& run) {
  int status = -1;
  ::waitpid(StartEarlierRun(run), &status, 0);
  ASSERT_EQ(status, 0) << "The earlier run failed.";
}

/// The same for what could wait for ever: the test fails, and the run is ended, if it hasn't ended within `limit`.
inline void EarlierRunThatEnds(const std::function<void()>& run,
                               std::chrono::seconds limit = std::chrono::seconds(30)) {
  const pid_t child = StartEarlierRun(run);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = -1;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "The earlier run was still waiting after " << limit.count() << " s.";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(status, 0) << "The earlier run failed.";
}

}  // namespace Kelvane::Testing
