// The achievements and leaderboards. Each is reported under its EnumName.
#pragma once

namespace Kelvane::Fenwar2 {

// clang-format off
enum class Achievement_Name {
  // The enumerator's spelling is what gets reported, so renaming one, even by a letter, reports a
  // different name. Values count from 0, and the first four groups list their five entries in one
  // order: ImproveExtraSkills_All is 10 and Druids comes third after it, so
  // ImproveExtraSkills_Druids is 13.
  ComleteLevels_All, ComleteLevels_Barbarians, ComleteLevels_Assassins, ComleteLevels_Druids,
  ComleteLevels_Necromancers,
  ImproveMagicSkills_All, ImproveMagicSkills_Barbarians, ImproveMagicSkills_Assassins, ImproveMagicSkills_Druids,
  ImproveMagicSkills_Necromancers,
  ImproveExtraSkills_All, ImproveExtraSkills_Barbarians, ImproveExtraSkills_Assassins, ImproveExtraSkills_Druids,
  ImproveExtraSkills_Necromancers,
  ImproveBasicSkills_All, ImproveBasicSkills_Barbarians, ImproveBasicSkills_Assassins, ImproveBasicSkills_Druids,
  ImproveBasicSkills_Necromancers,
  UseMagicSkills_All, UseExtraSkills_All,
  // Killed and lost units share one order of seven, so each loss lies 7 above its kill: Runner is
  // 27 here and 34 below.
  KillEnemyUnits_All, KillEnemyUnits_Defense, KillEnemyUnits_Capture, KillEnemyUnits_Crusade, KillEnemyUnits_Fighter,
  KillEnemyUnits_Runner, KillEnemyUnits_Berserk,
  LoseOwnUnits_All, LoseOwnUnits_Defense, LoseOwnUnits_Capture, LoseOwnUnits_Crusade, LoseOwnUnits_Fighter,
  LoseOwnUnits_Runner, LoseOwnUnits_Berserk,
  // Captured and lost buildings run in parallel too, 11 apart: Level3 is 44 here and 55 below.
  CaptureEnemyBuildings_All, CaptureEnemyBuildings_FightersBarracks, CaptureEnemyBuildings_RunnersBarracks,
  CaptureEnemyBuildings_BerserksBarracks, CaptureEnemyBuildings_FightersTower, CaptureEnemyBuildings_FightersFortress,
  CaptureEnemyBuildings_Level1, CaptureEnemyBuildings_Level2, CaptureEnemyBuildings_Level3,
  CaptureEnemyBuildings_Level4, CaptureEnemyBuildings_Level5,
  LoseOwnBuildings_All, LoseOwnBuildings_FightersBarracks, LoseOwnBuildings_RunnersBarracks,
  LoseOwnBuildings_BerserksBarracks, LoseOwnBuildings_FightersTower, LoseOwnBuildings_FightersFortress,
  LoseOwnBuildings_Level1, LoseOwnBuildings_Level2, LoseOwnBuildings_Level3, LoseOwnBuildings_Level4,
  LoseOwnBuildings_Level5,
  EarnCoins, EarnStars,
};
// clang-format on

enum class Leaderboard_Name {
  // Assassins come before Barbarians here, the reverse of the achievements, so one faction index
  // can't serve both enums.
  Campaign_1xx_Assassins_Score,
  Campaign_1xx_Barbarians_Score,
  Campaign_1xx_Druids_Score,
  Campaign_1xx_Necromancers_Score,
  Level_Score,
};

}  // namespace Kelvane::Fenwar2
