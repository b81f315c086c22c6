// Decoration that follows the model without the controller's help.
#pragma once

#include <functional>

#include "platform/core/Object.h"

namespace Kelvane::Fenwar2 {

/// Runs after each frame in which its object is active. For looks only: it must change no state of the game.
class Trim final : public Component {
 public:
  explicit Trim(std::function<void()> update) : _update(std::move(update)) {}

 protected:
  void OnAfterFrame() override { _update(); }

 private:
  std::function<void()> _update;
};

}  // namespace Kelvane::Fenwar2
