// Two widgets for the end of a level that count their numbers up together: a score, and the sides' standings.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "scene/hud/Widget_Bars.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Counts at one speed up to the largest number that it has ever been given. Each number stops at its own value.
class CountingWidget : public Component {
 protected:
  /// Takes a number into the count, and returns it with anything negative as 0.
  float Admit(float number);
  void Restart(float seconds);
  /// How far the count has brought a number.
  float Counted(float number) const { return std::min(_curCounter, number); }
  float Largest() const { return _maxCounter; }

  /// In every frame of the count.
  virtual void ShowCount(bool isOver) = 0;

 private:
  void OnFrame() final;

  float _curCounter = 0;
  float _maxCounter = 0;
  float _curValue = 0;  ///< Seconds so far.
  float _maxValue = 1;
};

class Item_LevelEnd_Score final : public CountingWidget {
 public:
  Handle<ui::Label> labelNewScore, labelOldScore;

  void Play(float newScore, float oldScore, float time);

 private:
  void ShowCount(bool isOver) override;

  float _newScoreBalance = 0;
  float _oldScoreBalance = 0;
};

class Item_StandingsPlayers final : public CountingWidget {
 public:
  BySide<Handle<ui::ProgressBar>> sliderPlayers;
  BySide<Handle<ui::Label>> labelPlayerCounters;
  Handle<ui::Label> labelResult;

  void SetPlayerColor(int player, Color32 color);
  void SetResultText(std::string_view text);
  /// Ends by naming the winner; the lower number wins a tie.
  void Play(float p1, float p2, float p3, float p4, float time);
  void UpdateSliderPlayer(bool winner, ui::ProgressBar* slider, int player);

 private:
  void ShowCount(bool isOver) override;

  BySide<float> _balances{};
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
