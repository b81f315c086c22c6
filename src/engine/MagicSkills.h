// The fifteen magic skills, as five elements of three kinds each.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Names.h"

namespace Kelvane::Zelt {

enum class MagicElement { Fire, Frost, Light, Lightning, Vesk };
enum class MagicKind { Wave, Aura, Ball };

inline constexpr MagicElement kMagicElements[] = {MagicElement::Fire, MagicElement::Frost, MagicElement::Light,
                                                  MagicElement::Lightning, MagicElement::Vesk};

struct MagicSkill {
  MagicElement element;
  MagicKind kind;

  /// From a name such as "FireWave"; nothing for any other than the fifteen.
  static constexpr std::optional<MagicSkill> Named(std::string_view name) {
    constexpr std::size_t kKindLength = 4;
    if (name.size() <= kKindLength) return std::nullopt;
    const auto element = ParseEnum<MagicElement>(name.substr(0, name.size() - kKindLength));
    const auto kind = ParseEnum<MagicKind>(name.substr(name.size() - kKindLength));
    return element && kind ? std::optional(MagicSkill{*element, *kind}) : std::nullopt;
  }
};

}  // namespace Kelvane::Zelt
