#include "app/Game.h"

#include "platform/core/Resources.h"
#include "platform/core/Text.h"

namespace Kelvane::Fenwar2::Game {

std::string Version() {
  const auto version = Resources::Load<TextResource>("Version");
  return version ? std::string(Text::Trim(version->text)) : "0.0.0.0";
}

void Start() {}

}  // namespace Kelvane::Fenwar2::Game
