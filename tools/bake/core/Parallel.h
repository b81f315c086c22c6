// Spreads loops over the baker's threads. Loops may nest: together they never exceed the limit.
#pragma once

#include <functional>

namespace Kelvane::Bake {

/// How many threads may work at once, the caller's included. Set it before any loop runs.
void SetThreadLimit(int threads);

/// Calls `body(0)` to `body(count - 1)`, started in that order, on this thread and on any that are or fall idle.
/// The first exception stops the loop and is thrown here.
void ParallelFor(int count, const std::function<void(int)>& body);

}  // namespace Kelvane::Bake
