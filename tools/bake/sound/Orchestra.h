// Plays a score on sampled instruments.
#pragma once

#include "bake/sound/Score.h"
#include "bake/sound/Signal.h"

namespace Kelvane::Bake {

/// The dry mix, which runs on past the score's end while the last notes ring. Each voice is recorded alone and
/// brought to its level, so the balance does not depend on how loud an instrument's samples happen to be.
Signal PlayScore(const Score& score);

}  // namespace Kelvane::Bake
