// A named colour of the game, which a faction may wear.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

class ModelFoot_Color final : public ModelFoot<ModelFoot_Color> {
 public:
  /// In the data: "Color": [r, g, b, a], each from 0 to 255.
  Kelvane::Color Color{0.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override {
    ModelFoot::OnLoad(parent, node);
    const std::vector<Json>& bytes = node["Color"].Items();
    const auto channel = [&](std::size_t index) { return bytes[index].AsFloat() / 255.0f; };
    if (bytes.size() >= 4) Color = {channel(0), channel(1), channel(2), channel(3)};
  }
};

}  // namespace Kelvane::Vesk
