/*
 * Counts numbers up on screen over a set time. Play passes its numbers through Admit and calls
 * Restart; OnFrame then advances one shared counter and calls ShowCount, where the derived widget
 * uses Counted to stop that counter at each of its own numbers. The frame that completes the time
 * passes isOver as true, and the count rests after it.
 */
#include "scene/screens/CountingWidgets.h"

#include <algorithm>

#include "framework/util/VeskTools.h"
#include "platform/core/Clock.h"
#include "platform/ui/TextTable.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

float CountingWidget::Admit(float number) {
  _maxCounter = std::max(_maxCounter, number);
  return std::max(0.0f, number);
}

void CountingWidget::Restart(float seconds) {
  _curValue = 0;
  _maxValue = seconds;
}

void CountingWidget::OnFrame() {
  // Also keeps a time of zero away from the division below.
  if (_curValue >= _maxValue) return;
  // The cap lands the last step exactly on the full time, so the counter reaches the largest
  // number. With 50 and 200 over 2 seconds, the counter is at 50 after half a second: the first
  // number stops there and the second goes on.
  _curValue = std::min(_curValue + Clock::DeltaTime(), _maxValue);
  _curCounter = _maxCounter * (_curValue / _maxValue);
  ShowCount(_curValue >= _maxValue);
}

void Item_LevelEnd_Score::Play(float newScore, float oldScore, float time) {
  _newScoreBalance = Admit(newScore);
  _oldScoreBalance = Admit(oldScore);
  Restart(time);
}

void Item_LevelEnd_Score::ShowCount(bool /*isOver*/) {
  const auto show = [this](ui::Label* label, std::string_view formatKey, float score) {
    SetText(label, VeskTools::TryFormat(ui::Localize(formatKey), ToInt(Counted(score))));
  };
  // Compares the final scores, not the counted ones, so the captions stay the same during the
  // count. An equal score is no record.
  const bool isRecord = _newScoreBalance > _oldScoreBalance;
  show(labelNewScore, isRecord ? "Format_Common_NewHighScore" : "Format_Common_Score", _newScoreBalance);
  show(labelOldScore, isRecord ? "Format_Common_OldHighScore" : "Format_Common_HighScore", _oldScoreBalance);
}

void Item_StandingsPlayers::SetPlayerColor(int player, Color32 color) {
  if (ui::ProgressBar* slider = sliderPlayers[static_cast<size_t>(player) - 1]) SetColor(slider->foreground, color);
}

void Item_StandingsPlayers::SetResultText(std::string_view text) { SetText(labelResult, text); }

void Item_StandingsPlayers::Play(float p1, float p2, float p3, float p4, float time) {
  _balances = {Admit(p1), Admit(p2), Admit(p3), Admit(p4)};
  Restart(time);
}

void Item_StandingsPlayers::UpdateSliderPlayer(bool winner, ui::ProgressBar* slider, int player) {
  if (!slider || !slider->foreground) return;
  slider->foreground->SetSpriteName(winner ? "Frame_YY" : "BorderIn_00");
  if (!winner) return;
  // Takes the colour from the slider, so SetPlayerColor has to come before the count ends.
  SetColor(labelResult, slider->foreground->color);
  SetResultText(VeskTools::TryFormat(ui::Localize("Format_Common_PlayerWins"), player));
}

void Item_StandingsPlayers::ShowCount(bool isOver) {
  const auto winner = std::ranges::find_if(_balances, [this](float balance) { return balance >= Largest(); });
  for (size_t side = 0; side < kFactionSides; ++side) {
    if (isOver) UpdateSliderPlayer(_balances.begin() + side == winner, sliderPlayers[side], static_cast<int>(side) + 1);
    const float counted = Counted(_balances[side]);
    // The largest number fills its slider, and 40 beside 80 ends at 0.5. The test avoids dividing
    // by 0 when all numbers are 0.
    SetValue(sliderPlayers[side], Largest() > 0 ? counted / Largest() : 0);
    SetText(labelPlayerCounters[side], std::to_string(ToInt(counted)));
  }
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
