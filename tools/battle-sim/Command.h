// The battle-sim command: its options, its orders file and its JSON lines. docs/battles.md describes them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kelvane::Simulation {

/// Runs the command and returns its exit code: 1 for a refused level, 2 for wrong arguments or orders.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace Kelvane::Simulation
