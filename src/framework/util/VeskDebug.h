// The diagnostics of the framework and the services, in the form "<Type>::<Operation> ...". They go nowhere:
// whatever somebody needs to see is written to the engine's Log instead.
#pragma once

#include <string_view>

namespace Kelvane {

class Object;

namespace VeskDebug {

inline void Log(std::string_view /*message*/, const Object* /*context*/ = nullptr) {}
inline void LogWarning(std::string_view /*message*/, const Object* /*context*/ = nullptr) {}
inline void LogError(std::string_view /*message*/, const Object* /*context*/ = nullptr) {}

}  // namespace VeskDebug

}  // namespace Kelvane
