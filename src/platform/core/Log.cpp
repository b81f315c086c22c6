/*
 * Hands lines, one at a time under a lock, to the sink if there is one and otherwise to standard
 * error, where Trace needs the environment variable.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/Immortal.h"

namespace Kelvane::Log {
namespace {

struct Output {
  std::mutex mutex;
  Sink sink;
};

}  // namespace

void Write(Level level, std::string_view line) {
  auto& output = Immortal<Output>();
  const std::scoped_lock lock(output.mutex);
  // The sink runs with the mutex held, so it must not call Write or SetSink itself.
  if (output.sink) return output.sink(level, line);
  if (level == Level::Trace && !std::getenv("FENWAR2_TRACE")) return;
  std::fprintf(stderr, "%s%.*s\n", level == Level::Warning ? "warning: " : "", static_cast<int>(line.size()),
               line.data());
}

void SetSink(Sink sink) {
  auto& output = Immortal<Output>();
  const std::scoped_lock lock(output.mutex);
  output.sink = std::move(sink);
}

}  // namespace Kelvane::Log
