/*
 * Expands a compact table into the "Type:Field" keys of the persistent store, each with its merge
 * rule, sync flag and value kind, and holds two small helpers for texts and JSON points. The
 * expansion runs once, before main, as the initialiser of an inline constant in the header. A
 * field that a record opens under one of these names therefore finds its rule already declared.
 */
#include "model/Common.h"

#include <fmt/format.h>

#include "platform/core/Text.h"
#include "services/IService_Localization.h"

namespace Kelvane::Vesk {

namespace {

/// Every one of the fields, on every one of the types. Both are lists separated by spaces.
struct Declaration {
  // Type and field names become the two halves of a key, so renaming one here without renaming it
  // where the field is opened separates the field from its rule.
  std::string_view types;
  std::string_view fields;
  // "+" marks values that only grow, "-" values that only shrink, and "=" names and settings that
  // may change either way.
  const char* mergeRule;
  // "+" marks what follows the player between devices, "-" what stays on this one. It is
  // independent of the merge rule: PlayTime has "-" and "+", while a faction's ColorName has "="
  // and "+".
  const char* sync;
  VeskValueKind kind;
};

constexpr auto kWhole = VeskValueKind::Whole;
constexpr auto kReal = VeskValueKind::Real;
constexpr auto kText = VeskValueKind::Text;

// Being constexpr, the table is ready before any dynamic initialisation, which is when it is read.
// A row gives types times fields: the four types with "Exp Level" make eight keys, from
// "Faction:Exp" to "MagicSkill:Level". A field name may appear in several rows with other types,
// as State does: it is synced for Campaign and Level but local for Event, Message and Tutorial.
constexpr Declaration kDeclarations[] = {
    // Progress only grows, best times only shrink, and both follow the player from device to device.
    {"Player Game Faction Campaign Level", "HighScore", "+", "+", kWhole},
    {"Player Game Faction Campaign Level", "PlayTime", "-", "+", kWhole},
    {"Game", "CreditCoins CreditStars DebitCoins DebitStars", "+", "+", kWhole},
    // A free spin is spent in the frame that pays it, and must reach the cloud with its payout.
    {"Game", "FreeSpinsEarned FreeSpinsSpent", "+", "+", kWhole},
    {"Faction", "VictoryCount DrawCount DefeatCount", "+", "+", kWhole},
    {"Faction BasicSkill ExtraSkill MagicSkill", "Exp Level", "+", "+", kWhole},
    {"Campaign Level", "State", "+", "+", kWhole},
    {"Achievement Leaderboard", "Counter", "+", "+", kWhole},
    {"Faction", "ColorName", "=", "+", kText},

    // Selections, settings and what has been shown stay on the device.
    {"Player Game Faction Campaign Level", "CurrentEventName", "=", "-", kText},
    {"Event Message Tutorial", "State", "=", "-", kWhole},
    {"Application", "CurrentPlayerName", "=", "-", kText},
    {"Player", "CurrentGameName", "=", "-", kText},
    {"Player", "MusicVolume SoundVolume", "=", "-", kReal},
    {"Player", "ScreenScale", "=", "-", kWhole},
    {"Game", "Hardcore", "=", "-", kWhole},
    {"Game", "CurrentFactionName CurrentAchievementName CurrentChallengeName", "=", "-", kText},
    {"Game", "CurrentMessageName CurrentTournamentName CurrentColorName", "=", "-", kText},
    {"Faction", "CurrentCampaignName CurrentBasicSkillName CurrentExtraSkillName CurrentMagicSkillName", "=", "-",
     kText},
    {"Faction", "ActiveExtraSkill1Name ActiveExtraSkill2Name ActiveExtraSkill3Name", "=", "-", kText},
    {"Faction", "ActiveMagicSkill1Name ActiveMagicSkill2Name ActiveMagicSkill3Name", "=", "-", kText},
    {"Campaign", "CurrentLevelName", "=", "-", kText},

    // The linked accounts.
    {"Player", "FirebaseUserId FirebaseUserDisplayName FirebaseUserEmail FirebaseUserPhotoUrl", "=", "-", kText},
    {"Player", "FirebaseUserLinkedWithEmail FirebaseUserLinkedWithFacebook FirebaseUserLinkedWithGoogle", "=", "-",
     kWhole},
    {"Player", "FirebaseUserLinkedWithPlayGames FirebaseUserLinkedWithGameCenter", "=", "-", kWhole},
    {"Player", "FacebookUserId FacebookUserDisplayName FacebookUserEmail FacebookUserPhotoUrl", "=", "-", kText},
    {"Player", "GoogleUserId GoogleUserDisplayName GoogleUserEmail GoogleUserPhotoUrl", "=", "-", kText},
    {"Player", "PlayGamesUserId PlayGamesUserDisplayName PlayGamesUserEmail PlayGamesUserPhotoUrl", "=", "-", kText},
    {"Player", "GameCenterUserId GameCenterUserDisplayName GameCenterUserEmail GameCenterUserPhotoUrl", "=", "-",
     kText},
};

}  // namespace

bool DeclarePersistentFields() {
  for (const Declaration& declaration : kDeclarations) {
    for (const std::string_view type : Text::Split(declaration.types, ' ')) {
      for (const std::string_view field : Text::Split(declaration.fields, ' ')) {
        VeskPrefs::Declare(fmt::format("{}:{}", type, field), {declaration.mergeRule, declaration.sync},
                           declaration.kind);
      }
    }
  }
  // The value carries no result; it only lets the call initialise a constant.
  return true;
}

// The text is in the language of the moment of the call. A caller that stores it, as the OnLoad
// methods do, keeps that text until it looks it up again.
std::string Localized(const std::string& key) { return IService_Localization::Instance().Get(key); }

// Items after the second are ignored: [3, 4, 9] gives (3, 4), while [3] gives the fallback.
Vec2 PointOr(const Json& node, Vec2 fallback) {
  return node.Size() >= 2 ? Vec2(node.Items()[0].AsFloat(), node.Items()[1].AsFloat()) : fallback;
}

}  // namespace Kelvane::Vesk
