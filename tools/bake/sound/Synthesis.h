// Builds sound effects from tones, noise, struck metal and voices (docs/sound.md).
#pragma once

#include <vector>

#include "bake/core/Script.h"
#include "bake/sound/Signal.h"

namespace Kelvane::Bake {

/// The dry mix of all layers, as long as the last sound lasts. The dice decide every range in them.
Signal Synthesize(const std::vector<ScriptLine>& layers, Dice dice);

}  // namespace Kelvane::Bake
