// Encodes sound as Ogg Vorbis.
#pragma once

#include <string>

#include "bake/sound/Signal.h"

namespace Kelvane::Bake {

enum class Channels { Mono = 1, Stereo = 2 };

/// The bytes of the file. Mono takes the left side.
std::string EncodeOgg(const Signal& signal, Channels channels);

}  // namespace Kelvane::Bake
