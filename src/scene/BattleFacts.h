// What the battle's panel and screens all ask of the running level, or tell the game about it.
#pragma once

#include <optional>

#include "model/Achievement_Name.h"
#include "scene/hud/Widget_Bars.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// The four factions' shares of the strength on the field; none while they hold nothing.
std::optional<BySide<float>> CapabilityShares();

/// Adds to an achievement, here and at both games services.
void ReportProgress(Achievement_Name achievement, int value);

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
