/*
 * Decides from the state flags whether an operation may start, and logs the reason when it may
 * not. The specific checks hand an ordered list of guards to Refuses, which stops at the first
 * that applies. They only read the flags, so after a false answer the caller sets them itself.
 */
#include "services/ServiceFacade.h"

#include <fmt/core.h>

#include "framework/util/VeskDebug.h"

namespace Kelvane::Vesk {

ServiceFacade::ServiceFacade(std::string_view name) { VeskDebug::Log(fmt::format("{}::Instantiate done", name)); }

bool ServiceFacade::Refuses(std::string_view operation, std::initializer_list<Guard> guards) {
  for (const Guard& guard : guards) {
    if (!guard.refuses) continue;
    VeskDebug::LogError(fmt::format("{} {}", operation, guard.reason));
    return true;
  }
  return false;
}

bool ServiceFacade::RefusesInit(std::string_view operation) const {
  return Refuses(operation, {{_isInited, "initialization already completed!"},
                             {_isInitStarted, "initialization process not completed!"}});
}

bool AccountFacade::RefusesSignIn(std::string_view operation) const {
  return Refuses(operation, {{!_isInited, "initialization not completed!"},
                             {_isAuthed, "authentication already completed!"},
                             {_isAuthInProgress, "authentication process not completed!"}});
}

// The order picks the reason: during a first sign-in that is still running, the second guard
// answers "not authenticated!" before the third is reached.
bool AccountFacade::RefusesSignOut(std::string_view operation) const {
  return Refuses(operation, {{!_isInited, "not initialized!"},
                             {!_isAuthed, "not authenticated!"},
                             {_isAuthInProgress, "authentication process not completed!"}});
}

}  // namespace Kelvane::Vesk
