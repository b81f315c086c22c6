/*
 * Hands the arguments, without the program's name, to RunCommand and returns its exit code.
 */
#include <iostream>

#include "battle-sim/Command.h"

int main(int argc, char** argv) {
  return Kelvane::Simulation::RunCommand({argv + 1, argv + argc}, std::cout, std::cerr);
}
