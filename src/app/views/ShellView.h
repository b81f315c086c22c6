// The look of the shells of the two menu scenes and of the battle's pause menu.
#pragma once

#include <string>

#include "screens/Shell.h"

namespace Kelvane::Fenwar2 {

/// A button with an empty text key is left out.
struct ShellButton {
  std::string textKey;
  std::string icon;
};

/// Adds both panels to a shell and sets all its fields. Prev stands at the bottom left, Play at the bottom right, and
/// Next above Play. Returns the bottom panel, for whatever a scene adds.
Object& BuildShell(Shell& shell, const ShellButton& prev, const ShellButton& play, const ShellButton& next);

}  // namespace Kelvane::Fenwar2
