// The screens and screen states that the layout switcher knows.
#pragma once

namespace Kelvane::Fenwar2 {

enum class Layout_Name {
  Undefine = 0,
  Common_Credits = 1,
  Common_DialogBox = 2,
  Common_Navigator = 3,
  Common_Notes = 4,
  Common_Slots = 5,
  Common_FacebookFriends = 6,
  Common_GooglePlayGamesFriends = 7,
  Common_AppleGameCenterFriends = 8,
  Common_Leaderboards = 9,
  Common_Challenges = 10,
  Common_Tournaments = 11,
  Common_PlayerSettings = 12,
  Common_FactionSettings = 13,
  Common_Reserved = 14,
  Common_BasicSkills = 15,
  Common_ExtraSkills = 16,
  Common_MagicSkills = 17,
  Common_Events = 18,
  Common_Messages = 19,
  Common_Achievements = 20,
  Singleplayer_Player_Navigator = 21,
  Singleplayer_Player_SplashScreen = 22,
  Singleplayer_Game_Navigator = 23,
  Singleplayer_Game_Factions = 24,
  Singleplayer_Campaign_Navigator = 25,
  Singleplayer_Campaign_Levels = 26,
  Singleplayer_Level_Navigator = 27,
  Singleplayer_Level_Pause = 28,
  Singleplayer_Level_Battle = 29,
  Singleplayer_Level_Tutorial = 30,
  Singleplayer_Level_Briefing = 31,
  Singleplayer_Level_Victory = 32,
  Singleplayer_Level_Draw = 33,
  Singleplayer_Level_Defeat = 34,
};

/// The common screens that lie over a menu like a sheet, from the notes to the tournaments: a shell stays beneath them.
constexpr bool IsSheet(Layout_Name layout) {
  return layout >= Layout_Name::Common_Notes && layout <= Layout_Name::Common_Tournaments;
}

}  // namespace Kelvane::Fenwar2
