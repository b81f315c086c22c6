// The game as a whole: what every program that runs it does before the first frame.
#pragma once

#include <string>
#include <string_view>

namespace Kelvane::Fenwar2::Game {

inline constexpr std::string_view kTitle = "Fenwar 2";

/// The text resource "Version"; "0.0.0.0" when it is missing.
std::string Version();

/// Registers the scenes and opens the first. The display must have its size.
void Start();

}  // namespace Kelvane::Fenwar2::Game
