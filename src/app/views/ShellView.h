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

/// The bottom bar, whose beam reaches `height` above the display's foot, and its row of menu buttons.
struct ShellBar {
  float height = 66;
  /// Of the row's middle from the display's.
  float menuOffset = 0;
  float menuSpacing = 104;
};

/// Adds both panels to a shell and sets all its fields. Prev stands at the bottom left, Play at the bottom right, and
/// Next above Play. Returns the bottom panel, for whatever a scene adds.
Object& BuildShell(Shell& shell, const ShellButton& prev, const ShellButton& play, const ShellButton& next,
                   const ShellBar& bar = {});

}  // namespace Kelvane::Fenwar2
