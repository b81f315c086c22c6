/*
 * Supplies what differs between the three endings: how the battle is scored, which rewards it
 * pays, and which trophies appear. Each Settle runs once, fills the fields that the reveal will
 * need, writes the texts and pays through the base class. RevealTrophies runs later as a routine,
 * possibly more than once, and reads those fields without paying or recording anything. Player IDs
 * and places count from 1, while the arrays of sprites, shares and names count from 0, which
 * explains the many subtractions of one.
 */
#include "scene/screens/ResultScreens.h"

#include <algorithm>

#include "framework/util/VeskPalette.h"
#include "framework/util/VeskTools.h"
#include "handlers/FreeSpin.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/ui/TextTable.h"
#include "scene/BattleFacts.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using enum AdPlacement_Name;
using enum Event_Name;
using ui::Localize;
using VeskTools::TryFormat;

/// By the state that the victory earns.
constexpr std::string_view kGrades[] = {"String_Common_Victory",       "String_Common_VictorySimple",
                                        "String_Common_VictoryNormal", "String_Common_VictoryExpert",
                                        "String_Common_VictoryBrutal", "String_Common_VictoryUnreal"};
// Place 1 is at index 0.
constexpr std::string_view kPlaceNames[] = {"String_Common_Place1", "String_Common_Place2", "String_Common_Place3",
                                            "String_Common_Place4"};
// The score of a victory at the very last moment. Faster ones score in inverse proportion: 300
// seconds out of 600 give 600 / 300 * 100 = 200.
constexpr float kScoreAtTimeOut = 100;
// At two sweeps a second, a sweep over its full distance takes about half a second, however long
// that distance is.
constexpr float kSweepsPerSecond = 2;
constexpr float kFlyingSegmentWidth = 24;

std::string TimeText(float time) {
  const int seconds = ToInt(time);
  // 125 seconds give 02:05. Minutes don't roll over into hours, so 3725 seconds give 62:05.
  return TryFormat("{0}: {1:D2}:{2:D2}", Localize("String_Common_Time"), seconds / 60, seconds % 60);
}

}  // namespace

// Victory

PanelController_Victory::PanelController_Victory()
    : ResultScreen(Layout_Name::Singleplayer_Level_Victory,
                   {Level_Victory_Show, Level_Victory_Restart, Level_Victory_Continue},
                   Zelt::ModelBody_Level::Body().onVictory) {}

void PanelController_Victory::OnLoad() {
  ResultScreen::OnLoad();
  SetDelegate(buttonAdBonusMoreCoins, &PanelController_Victory::OnClickButtonAdBonusMoreCoins);
  SetDelegate(buttonAdBonusMoreStars, &PanelController_Victory::OnClickButtonAdBonusMoreStars);
}

void PanelController_Victory::Settle() {
  CountOutcome(Vesk::ModelBody_Faction::Head()->victoryCount, "FirstVictory", "AnotherVictory");
  const auto& record = *_level.Head();
  // The thresholds, the time-out and the battle's time must all be in place before ShowGrade and
  // PayRewards, because IsWon and State are worked out from them on each call.
  std::ranges::copy(
      std::array{record.bestTime1, record.bestTime2, record.bestTime3, record.bestTime4, record.bestTime5},
      _thresholds.begin());
  _timeOut = _level.timeOut;
  _tempTime = _levelTime = _level.Time;
  _levelScore = _timeOut / _levelTime * kScoreAtTimeOut;
  ShowGrade();
  // The time bonus counts the stars that are new, so it is paid before the records change.
  PayRewards();
  WriteRecords();
  FreeSpin::Earn();
}

int PanelController_Victory::State() const {
  // Searches from the top and stops at the first star that is won. If indices 0 and 1 are won and
  // 2 to 4 aren't, the result is 2; with none won it is 0, which is also the index of the plain
  // grade. A time equal to a threshold doesn't win its star.
  size_t stars = kStars;
  while (stars > 0 && !IsWon(stars - 1)) --stars;
  return static_cast<int>(stars);
}

void PanelController_Victory::ShowGrade() {
  for (size_t star = 0; star < kStars; ++star) {
    Object& mark = spriteSmallStars[star]->Owner();
    // Measured from the middle of the bar: a threshold of 150 seconds out of 600 lies at (0.25 -
    // 0.5) * 450 = -112.5.
    mark.SetLocalPosition(Vec2((_thresholds[star] / _timeOut - 0.5f) * kTimeBarWidth, 0));
    mark.SetActive(IsWon(star));
  }
  SetText(labelHeader, Localize(kGrades[State()]));
  // Placeholders, until the first ShowCount of the reveal.
  SetText(labelTime, "--:--");
  SetText(labelScore, "--:--");
  SetValue(sliderTimeBar, 1 - _tempTime / _timeOut);
}

void PanelController_Victory::PayRewards() {
  const auto& record = *_level.Head();
  const Cash reward{record.GetVictoryRewardCoins(), record.GetVictoryRewardStars()};
  Reward("String_Common_VictoryReward", reward, labelVictoryRewardCoins, labelVictoryRewardStars);
  Reward("String_Common_TimeBonus", {record.GetBestTimeBonusCoins(State()), record.GetBestTimeBonusStars(State())},
         labelTimeBonusCoins, labelTimeBonusStars);
  // The videos repeat the victory reward alone, without the time bonus: a reward of 100 coins is
  // paid now and offered once more.
  OfferBonus({&buttonAdBonusMoreCoins, LVL_Victory_MoreCoins, Level_Victory_AdBonusCoins},
             "String_Common_AdBonusMoreCoins", {.coins = reward.coins});
  OfferBonus({&buttonAdBonusMoreStars, LVL_Victory_MoreStars, Level_Victory_AdBonusStars},
             "String_Common_AdBonusMoreStars", {.stars = reward.stars});
}

void PanelController_Victory::WriteRecords() const {
  auto& record = *_level.Head();
  // The fields keep the better value, so a slower repeat of the level changes neither its time,
  // its score nor its state. The campaign's figures are updated after the level's, so that they
  // take in this victory.
  record.playTime.MinValue(ToInt(_levelTime));
  record.highScore.MaxValue(ToInt(_levelScore));
  record.state.MaxValue(State());

  auto& campaign = Vesk::ModelBody_Campaign::Body();
  campaign.UpdateLevelsProgress();
  campaign.Head()->highScore.MaxValue(campaign.GetCampaignScore());
  // A best time only ever falls, so the sum over just some of the levels must never be written.
  const bool isEveryLevelWon = campaign.GetLevelFinishedCount() == std::ssize(campaign.Levels());
  // If three levels summing to 300 seconds were written, the full sum of, say, 1200 could never
  // replace it.
  if (isEveryLevelWon) campaign.Head()->playTime.MinValue(campaign.GetCampaignTime());
}

Routine PanelController_Victory::RevealTrophies() {
  for (size_t star = 0; star < kStars; ++star) {
    if (!IsWon(star)) continue;
    co_await Sweep(star == 0 ? _levelTime : _thresholds[star - 1], _thresholds[star]);
    PlayStar(*spriteStars[star], *spriteSmallStars[star]);
    co_await Seconds{kTrophySeconds};
  }
  co_await Sweep(_thresholds.back(), _timeOut);
  // A sweep whose end has been passed already shows nothing, as when the screen is shown again or
  // the battle outlasted the time-out. This call makes sure that the final figures stand there.
  ShowCount();
  co_await Seconds{kLineSeconds};
}

Routine PanelController_Victory::Sweep(float from, float to) {
  while (_tempTime < to) {
    // `from` sets only the speed; the count goes on from wherever `_tempTime` stands. From 100 to
    // 160 at 30 frames a second, each frame adds 60 / 30 * 2 = 4, which takes 15 frames. `to` must
    // lie above `from`, or the count wouldn't advance.
    _tempTime += (to - from) * Clock::DeltaTime() * kSweepsPerSecond;
    ShowCount();
    co_await NextFrame{};
  }
}

void PanelController_Victory::ShowCount() {
  // The clamp hides the overshoot of the last step. For a battle of 300 seconds with a time-out of
  // 600, the share starts at 0.5, so the time counts from 02:30 to 05:00 and the score from 100 to
  // 200.
  const float share = Clamp01(_tempTime / _timeOut);
  SetValue(sliderTimeBar, 1 - share);
  SetText(labelTime, TimeText(share * _levelTime));
  SetText(labelScore, TryFormat("{0}: {1:0}", Localize("String_Common_Score"), share * _levelScore));
}

void PanelController_Victory::PlayStar(ui::Widget& star, ui::Widget& smallStar) {
  PlayTrophy(star, VeskPalette::White);
  Fly(smallStar, star);
}

// Draw

PanelController_Draw::PanelController_Draw()
    : UnwonScreen(Layout_Name::Singleplayer_Level_Draw, {Level_Draw_Show, Level_Draw_Restart, Level_Draw_Continue},
                  Zelt::ModelBody_Level::Body().onDraw, {LVL_Draw_RefundStars, Level_Draw_AdBonusRefundStars},
                  {LVL_Draw_SkipLevel, Level_Draw_AdBonusSkipLevel}) {}

void PanelController_Draw::SetPlayerRate(ui::SpriteWidget* spritePlayer, float value) {
  LayOutShares({spritePlayer}, {value});
}

void PanelController_Draw::Settle() {
  CountOutcome(Vesk::ModelBody_Faction::Head()->drawCount, "FirstDraw", "AnotherDraw");
  // Without shares, all sides count as zero. Then nobody is ranked, the place reads "-", and
  // neither a place bonus nor a medal follows.
  const BySide<float> shares = CapabilityShares().value_or(BySide<float>{});
  Rank(shares);
  LayOutShares(spritePlayers, shares);
  // The colour at index 0 belongs to no side here: side 0 is player 1. The reveal later takes the
  // medal's colour from the segment, so it has to be set by now.
  for (size_t side = 0; side < kFactionSides; ++side) SetColor(spritePlayers[side], _level.Color32Values[side + 1]);

  const auto& record = *_level.Head();
  const std::optional<int> place = PlaceOf(_level.humanID);
  SetText(labelHeader, TryFormat("{0} #{1}", Localize("String_Common_Draw"), record.Name()));
  SetText(labelPlace,
          TryFormat("{0}: {1}", Localize("String_Common_Place"), place ? Localize(kPlaceNames[*place - 1]) : "-"));

  Reward("String_Common_DrawReward", {record.GetDrawRewardCoins(), record.GetDrawRewardStars()}, labelDrawRewardCoins,
         labelDrawRewardStars);
  if (place) {
    Reward("String_Common_PlaceBonus", {record.GetPlaceBonusCoins(*place), record.GetPlaceBonusStars(*place)},
           labelPlaceBonusCoins, labelPlaceBonusStars);
  }
  OfferConsolations(record.GetDrawRewardCoins());
}

void PanelController_Draw::Rank(const BySide<float>& shares) {
  const auto shareOf = [&shares](int playerID) { return shares[static_cast<size_t>(playerID) - 1]; };
  // The IDs run from 1 to maxPlayers - 1, and sides with a zero share get no place. Shares of 0.2,
  // 0.5 and 0.3 rank the players as 2, 3, 1.
  for (int id = 1; id < _level.maxPlayers; ++id) {
    if (shareOf(id) > 0) _places.push_back(id);
  }
  // Being stable, the sort puts the lower ID first when shares are equal.
  std::ranges::stable_sort(_places, std::greater(), shareOf);
  for (const int id : _places) Log::Error("{} {}", id, shareOf(id));
}

std::optional<int> PanelController_Draw::PlaceOf(int playerID) const {
  const auto found = std::ranges::find(_places, playerID);
  if (found == _places.end()) return std::nullopt;
  // With the ranking 2, 3, 1, player 3 is at index 1 and so takes place 2.
  return static_cast<int>(found - _places.begin()) + 1;
}

Routine PanelController_Draw::RevealTrophies() {
  for (size_t place = 0; place < _places.size(); ++place) {
    // The medal goes by rank, the segment by player: if player 3 comes first, segment 2 flies onto
    // medal 0.
    PlayPlace(*spritePlaces[place], *spritePlayers[static_cast<size_t>(_places[place]) - 1]);
    co_await Seconds{kTrophySeconds};
  }
}

void PanelController_Draw::PlayPlace(ui::Widget& place, ui::Widget& player) {
  PlayTrophy(place, player.color);
  // Narrowed before it takes off, so that a small piece flies and not a whole stretch of the bar.
  player.SetSize({kFlyingSegmentWidth, player.Size().y});
  Fly(player, place);
}

// Defeat

PanelController_Defeat::PanelController_Defeat()
    : UnwonScreen(Layout_Name::Singleplayer_Level_Defeat,
                  {Level_Defeat_Show, Level_Defeat_Restart, Level_Defeat_Continue},
                  Zelt::ModelBody_Level::Body().onDefeat, {LVL_Defeat_RefundStars, Level_Defeat_AdBonusRefundStars},
                  {LVL_Defeat_SkipLevel, Level_Defeat_AdBonusSkipLevel}) {}

void PanelController_Defeat::Settle() {
  CountOutcome(Vesk::ModelBody_Faction::Head()->defeatCount, "FirstDefeat", "AnotherDefeat");
  const auto& record = *_level.Head();
  // Serves as the number of skulls to reveal, so it must lie between 0 and 5, the size of
  // spriteSkulls.
  _difficulty = static_cast<size_t>(record.GetDangerLevel(Vesk::ModelBody_Faction::Body().GetPlayerSkillValue()));
  SetText(labelHeader, Localize("String_Common_Defeat"));
  SetText(labelTime, TimeText(_level.Time));

  Reward("String_Common_DefeatReward", {record.GetDefeatRewardCoins(), record.GetDefeatRewardStars()},
         labelDefeatRewardCoins, labelDefeatRewardStars);
  OfferConsolations(record.GetDefeatRewardCoins());
}

Routine PanelController_Defeat::RevealTrophies() {
  // A danger of 3 reveals the skulls 0 to 2 in about a second. At 0 the reward lines come at once.
  for (size_t skull = 0; skull < _difficulty; ++skull) {
    PlaySkull(*spriteSkulls[skull]);
    co_await Seconds{kTrophySeconds};
  }
}

void PanelController_Defeat::PlaySkull(ui::Widget& skull) { PlayTrophy(skull, VeskPalette::White); }

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
