// How large the interface is drawn.
#pragma once

namespace Kelvane::Vesk {

enum class ScreenScale { VeryLarge, Large, Middle, Small, VerySmall };

}  // namespace Kelvane::Vesk
