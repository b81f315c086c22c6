// A friend of the signed-in player, as a social service knows him.
#pragma once

#include "framework/model/ModelItem.h"

namespace Kelvane::Vesk {

class ModelFoot_Friend final : public ModelFoot<ModelFoot_Friend> {
 public:
  ModelFoot_Friend(std::string friendId, std::string displayName)
      : id(std::move(friendId)), name(std::move(displayName)) {}

  std::string id;
  std::string name;

  [[nodiscard]] std::string Name() const override { return id; }
};

}  // namespace Kelvane::Vesk
