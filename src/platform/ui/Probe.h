// Reads the interface as a player sees it, for tests and scripted play.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Kelvane::ui {

struct TapPoint {
  /// In the display's pixels.
  std::optional<Vec2> pixel;
  /// Why there is none.
  std::string reason;
};

/// The centre of a visible widget whose object has that name, if a touch there would reach it or something that it is
/// part of. "Druids/buttonPlay" names a widget anywhere below an object named "Druids".
TapPoint FindTapPoint(std::string_view objectName);

struct Touchable {
  std::string name;
  Vec2 pixel;
};

/// Every widget that a touch at its centre would land on.
std::vector<Touchable> Touchables();

/// The text of every visible label, back to front, with its markup.
std::vector<std::string> VisibleTexts();

}  // namespace Kelvane::ui
