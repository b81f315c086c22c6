// The engine's log, on standard error. Safe from any thread.
#pragma once

#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace Kelvane::Log {

/// Trace is for what happens by the hundred; it reaches standard error only while FENWAR2_TRACE is set.
enum class Level { Trace, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view line);

/// Sends every line to the sink instead; an empty one brings back standard error.
void SetSink(Sink sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Kelvane::Log
