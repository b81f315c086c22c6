/*
 * Joins the battle's scene to the models: shares are read from the running level, and achievement
 * progress goes to the game's model under the achievement's enumerator name.
 */
#include "scene/BattleFacts.h"

#include "engine/ModelBody_Level.h"
#include "model/ModelBody_Game.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

std::optional<BySide<float>> CapabilityShares() {
  BySide<float> shares{};
  for (size_t side = 0; side < shares.size(); ++side) {
    // Player IDs start at 1 here, so side 0 holds player 1's share.
    const auto share = Zelt::ModelBody_Level::Body().CapabilityShare(static_cast<int>(side) + 1);
    if (!share) return std::nullopt;
    shares[side] = *share;
  }
  return shares;
}

void ReportProgress(Achievement_Name achievement, int value) {
  Vesk::ModelBody_Game::Body().ReportProgress(EnumName(achievement), value, true, true);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
