// The look of the player's settings and of the credits.
#pragma once

#include "platform/core/Object.h"

namespace Kelvane::Fenwar2 {

void AddPlayerSettings(Object& interface);
void AddCredits(Object& interface);

}  // namespace Kelvane::Fenwar2
