// The battle scene, and the views of its interface.
#pragma once

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void BuildLevelScene(Object& scene);

/// The overlays of the buildings, and the bars and buttons over the battlefield.
void AddBattleHud(Object& interface);
/// The briefing and the three result screens.
void AddLevelScreens(Object& interface);
void AddTutorial(Object& interface);

}  // namespace Kelvane::Fenwar2
