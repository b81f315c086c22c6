// Lets a test have an earlier run of the game: a process that shares nothing with it but the files.
#pragma once

#include <functional>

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

}  // namespace Kelvane::Testing
