// The framework's named colours.
#pragma once

#include "platform/core/Math.h"

namespace Kelvane::VeskPalette {

// Holds compile-time colours in two forms: the Color constants give their channels as fractions
// from 0 to 1, the Color32 constants as whole numbers from 0 to 255. The two scales must not be
// mixed when a value is copied from one group to the other.
inline constexpr Color Red{1.0f, 0.0f, 0.0f};
inline constexpr Color LigthRed{1.0f, 0.5f, 0.5f};
inline constexpr Color Green{0.0f, 1.0f, 0.0f};
inline constexpr Color LigthGreen{0.5f, 1.0f, 0.5f};
inline constexpr Color Blue{0.0f, 0.0f, 1.0f};
inline constexpr Color LightBlue{0.5f, 0.5f, 1.0f};
inline constexpr Color White{1.0f, 1.0f, 1.0f};
inline constexpr Color Yellow{1.0f, 1.0f, 0.0f};
inline constexpr Color LigthYellow{1.0f, 1.0f, 0.5f};
inline constexpr Color Magenta{1.0f, 0.0f, 1.0f};
inline constexpr Color Purple{0.5f, 0.0f, 0.5f};
inline constexpr Color LightPurple{0.75f, 0.0f, 0.75f};
inline constexpr Color Orange{1.0f, 0.75f, 0.0f};
inline constexpr Color DarkOrange{1.0f, 0.5f, 0.0f};
// Red is 0.5 here, so this is paler than the full-strength mix 0, 1, 1.
inline constexpr Color Cyan{0.5f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f};
inline constexpr Color Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color LigthGray{0.8f, 0.8f, 0.8f};

inline constexpr Color32 CC0{255, 255, 255};
inline constexpr Color32 CC1{40, 210, 64};
inline constexpr Color32 CC2{52, 122, 247};
inline constexpr Color32 CC3{148, 51, 193};
inline constexpr Color32 CC4{255, 178, 57};
inline constexpr Color32 CC5{254, 146, 48};
inline constexpr Color32 CC6{219, 116, 37};
inline constexpr Color32 CC7{0, 255, 254};

}  // namespace Kelvane::VeskPalette
