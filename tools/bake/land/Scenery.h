// Chooses the props of a landscape and where each stands: bridges, landmarks, gates, and whatever grows.
#pragma once

#include <memory>
#include <vector>

#include "bake/land/PropStore.h"
#include "bake/land/Terrain.h"

namespace Kelvane::Bake::Land {

struct Prop {
  enum class Role {
    Bridge,      ///< Lies under every other prop.
    Standing,    ///< Keeps clear of the roads.
    Foreground,  ///< Stands just in front of a road, so that units pass behind it.
  };

  std::shared_ptr<const PropPicture> picture;
  /// Where its foot appears.
  vec2 position;
  vec3 tint{1};
  Role role = Role::Standing;
};

/// In the order of drawing.
std::vector<Prop> PlaceProps(const Landscape& landscape, const Terrain& terrain, PropStore& store);

}  // namespace Kelvane::Bake::Land
