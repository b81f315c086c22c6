#include "model/Common.h"

#include <fmt/format.h>

#include "platform/core/Text.h"
#include "services/IService_Localization.h"

namespace Kelvane::Vesk {

namespace {

/// Every one of the fields, on every one of the types. Both are lists separated by spaces.
struct Declaration {
  std::string_view types;
  std::string_view fields;
  const char* mergeRule;
  const char* sync;
};

constexpr Declaration kDeclarations[] = {
    // Progress only grows, best times only shrink, and both follow the player from device to device.
    {"Player Game Faction Campaign Level", "HighScore", "+", "+"},
    {"Player Game Faction Campaign Level", "PlayTime", "-", "+"},
    {"Game", "CreditCoins CreditStars DebitCoins DebitStars", "+", "+"},
    // A free spin is spent in the frame that pays it, and must reach the cloud with its payout.
    {"Game", "FreeSpinsEarned FreeSpinsSpent", "+", "+"},
    {"Faction", "VictoryCount DrawCount DefeatCount", "+", "+"},
    {"Faction BasicSkill ExtraSkill MagicSkill", "Exp Level", "+", "+"},
    {"Campaign Level", "State", "+", "+"},
    {"Achievement Leaderboard", "Counter", "+", "+"},
    {"Faction", "ColorName", "=", "+"},

    // Selections, settings and what has been shown stay on the device.
    {"Player Game Faction Campaign Level", "CurrentEventName", "=", "-"},
    {"Event Message Tutorial", "State", "=", "-"},
    {"Application", "CurrentPlayerName", "=", "-"},
    {"Player", "CurrentGameName MusicVolume SoundVolume ScreenScale", "=", "-"},
    {"Game", "Hardcore CurrentFactionName CurrentAchievementName CurrentChallengeName", "=", "-"},
    {"Game", "CurrentMessageName CurrentTournamentName CurrentColorName", "=", "-"},
    {"Faction", "CurrentCampaignName CurrentBasicSkillName CurrentExtraSkillName CurrentMagicSkillName", "=", "-"},
    {"Faction", "ActiveExtraSkill1Name ActiveExtraSkill2Name ActiveExtraSkill3Name", "=", "-"},
    {"Faction", "ActiveMagicSkill1Name ActiveMagicSkill2Name ActiveMagicSkill3Name", "=", "-"},
    {"Campaign", "CurrentLevelName", "=", "-"},

    // The linked accounts.
    {"Player", "FirebaseUserId FirebaseUserDisplayName FirebaseUserEmail FirebaseUserPhotoUrl", "=", "-"},
    {"Player", "FirebaseUserLinkedWithEmail FirebaseUserLinkedWithFacebook FirebaseUserLinkedWithGoogle", "=", "-"},
    {"Player", "FirebaseUserLinkedWithPlayGames FirebaseUserLinkedWithGameCenter", "=", "-"},
    {"Player", "FacebookUserId FacebookUserDisplayName FacebookUserEmail FacebookUserPhotoUrl", "=", "-"},
    {"Player", "GoogleUserId GoogleUserDisplayName GoogleUserEmail GoogleUserPhotoUrl", "=", "-"},
    {"Player", "PlayGamesUserId PlayGamesUserDisplayName PlayGamesUserEmail PlayGamesUserPhotoUrl", "=", "-"},
    {"Player", "GameCenterUserId GameCenterUserDisplayName GameCenterUserEmail GameCenterUserPhotoUrl", "=", "-"},
};

}  // namespace

bool DeclarePersistentFields() {
  for (const Declaration& declaration : kDeclarations) {
    for (const std::string_view type : Text::Split(declaration.types, ' ')) {
      for (const std::string_view field : Text::Split(declaration.fields, ' ')) {
        VeskPrefs::Declare(fmt::format("{}:{}", type, field), {declaration.mergeRule, declaration.sync});
      }
    }
  }
  return true;
}

std::string Localized(const std::string& key) { return IService_Localization::Instance().Get(key); }

Vec2 PointOr(const Json& node, Vec2 fallback) {
  return node.Size() >= 2 ? Vec2(node.Items()[0].AsFloat(), node.Items()[1].AsFloat()) : fallback;
}

}  // namespace Kelvane::Vesk
