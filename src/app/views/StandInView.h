// The look of the sheets that the local stand-ins show. Each says that it is one, and imitates nobody's page.
#pragma once

#include "platform/sdk/local/StandIn.h"

namespace Kelvane::Fenwar2 {

/// Lays the sheet over the current scene's interface.
void ShowStandInSheet(const sdk::StandInSheet& sheet);

}  // namespace Kelvane::Fenwar2
