// The views of what belongs to the current faction: its three kinds of skills, and its colour.
#pragma once

#include "platform/core/Object.h"

namespace Kelvane::Fenwar2 {

void AddSkillScreens(Object& interface);
void AddFactionSettings(Object& interface);

}  // namespace Kelvane::Fenwar2
