/*
 * Each frame sets the light, if one was found, to `min` plus time-driven noise times `max - min`.
 */
#include "framework/render/SceneAids.h"

#include "framework/util/VeskMath.h"
#include "platform/core/Clock.h"

namespace Kelvane::Vesk {

void UtilLight_FractalIntensity::OnFrame() {
  constexpr float kPace = 5.0f;
  constexpr std::uint32_t kOctaves = 8;
  if (_light) _light->intensity = min + VeskMath::PerlinNoise1D(Clock::Time() * kPace, 0.5f, kOctaves, 0) * (max - min);
}

}  // namespace Kelvane::Vesk
