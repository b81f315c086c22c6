// Puts the game together.
#pragma once

namespace Kelvane::Fenwar2 {

/// Installs the theme, registers the four scenes and opens the splash. Once, before the first frame.
void StartGame();

}  // namespace Kelvane::Fenwar2
