// The four scenes, and the names by which they are loaded.
#pragma once

namespace Kelvane::Fenwar2 {

enum class Scene_Name { Singleplayer_Player, Singleplayer_Game, Singleplayer_Campaign, Singleplayer_Level };

inline constexpr const char* kScenePlayer = "Singleplayer.Player";
inline constexpr const char* kSceneGame = "Singleplayer.Game";
inline constexpr const char* kSceneCampaign = "Singleplayer.Campaign";
inline constexpr const char* kSceneLevel = "Singleplayer.Level";

}  // namespace Kelvane::Fenwar2
