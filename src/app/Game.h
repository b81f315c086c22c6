// The game as a whole: what every program that runs it does before the first frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Files.h"

namespace Kelvane::Fenwar2::Game {

inline constexpr std::string_view kTitle = "Fenwar 2";

/// The text resource "Version"; "0.0.0.0" when it is missing.
std::string Version();

/// Registers the scenes and opens the first. The display must have its size.
void Start();

/// In place of the game, whose battles would be lost, opens only a notice that nothing can be kept in the data folder,
/// naming the folder and why. Its answer leaves the game.
void RefuseDataFolder(const Files::WriteError& problem);

/// The same in one line, for the standard error.
std::string DescribeProblem(const Files::WriteError& problem);

}  // namespace Kelvane::Fenwar2::Game
