/*
 * Runs the steps of a loop on the calling thread and on helpers claimed from one shared count of
 * idle threads. The caller looks for helpers before each of its own steps, so threads that fall
 * idle midway still join. A helper returns its place when no steps are left.
 */
#include "bake/core/Parallel.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Kelvane::Bake {
namespace {

std::atomic<int> idleThreads = 0;

bool ClaimIdleThread() {
  // A failed exchange reloads `idle`, so the loop tests the fresh count before it tries again.
  int idle = idleThreads;
  while (idle > 0) {
    if (idleThreads.compare_exchange_weak(idle, idle - 1)) return true;
  }
  return false;
}

class Loop {
 public:
  Loop(int count, const std::function<void(int)>& body) : _count(count), _body(body) {}

  void Run() {
    do {
      RecruitHelpers();
    } while (Step());
    AwaitHelpers();
    if (_failure) std::rethrow_exception(_failure);
  }

 private:
  bool Step() {
    const int index = _next++;
    if (index >= _count) return false;
    try {
      _body(index);
    } catch (...) {
      const std::lock_guard lock(_failureMutex);
      if (!_failure) _failure = std::current_exception();
      // Leaves no index to hand out; steps already running still finish.
      _next = _count;
    }
    return true;
  }

  void RecruitHelpers() {
    for (int unclaimed = _count - _next - 1; unclaimed > 0 && ClaimIdleThread(); --unclaimed) {
      _helpers.emplace_back([this] {
        while (Step()) {
        }
        ++idleThreads;
      });
    }
  }

  // A thread that only waits lends its place, so that a long last step can spread its own loops.
  void AwaitHelpers() {
    if (_helpers.empty()) return;
    ++idleThreads;
    // Clearing joins the threads, so Run can then read _failure without the lock.
    _helpers.clear();
    --idleThreads;
  }

  const int _count;
  const std::function<void(int)>& _body;
  std::atomic<int> _next = 0;
  std::mutex _failureMutex;
  std::exception_ptr _failure;
  std::vector<std::jthread> _helpers;
};

}  // namespace

void SetThreadLimit(int threads) { idleThreads = threads - 1; }

void ParallelFor(int count, const std::function<void(int)>& body) { Loop(count, body).Run(); }

}  // namespace Kelvane::Bake
