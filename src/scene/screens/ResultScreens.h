// The three ends of a battle: victory with its stars, the draw with its places, defeat with its skulls.
#pragma once

#include <array>
#include <vector>

#include "scene/hud/Widget_Bars.h"
#include "scene/screens/ResultScreen.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

class PanelController_Victory final : public ResultScreen {
 public:
  static constexpr size_t kStars = 5;
  /// The width of the time bar, on whose middle the small stars' parent is centred.
  static constexpr float kTimeBarWidth = 450;

  PanelController_Victory();

  std::array<Handle<ui::SpriteWidget>, kStars> spriteStars, spriteSmallStars;
  Handle<ui::Label> labelTime, labelScore;
  Handle<ui::Label> labelVictoryRewardCoins, labelVictoryRewardStars;
  Handle<ui::Label> labelTimeBonusCoins, labelTimeBonusStars;
  Handle<Item_SmartButton> buttonAdBonusMoreCoins, buttonAdBonusMoreStars;
  Handle<ui::ProgressBar> sliderTimeBar;

 private:
  void OnLoad() override;
  void Settle() override;
  Routine RevealTrophies() override;

  void OnClickButtonAdBonusMoreCoins() { ShowVideo(AdPlacement_Name::LVL_Victory_MoreCoins); }
  void OnClickButtonAdBonusMoreStars() { ShowVideo(AdPlacement_Name::LVL_Victory_MoreStars); }
  bool IsWon(size_t star) const { return _levelTime < _thresholds[star]; }
  /// The number of the highest star won.
  int State() const;
  void ShowGrade();
  void PayRewards();
  void WriteRecords() const;
  Routine Sweep(float from, float to);
  void ShowCount();
  void PlayStar(ui::Widget& star, ui::Widget& smallStar);

  std::array<float, kStars> _thresholds{};
  float _timeOut = 1;
  float _levelTime = 0;
  float _levelScore = 0;
  float _tempTime = 0;  ///< Runs from the battle's time to the time-out, past the stars, as the numbers count up.
};

class PanelController_Draw final : public UnwonScreen {
 public:
  PanelController_Draw();

  BySide<Handle<ui::SpriteWidget>> spritePlaces;   ///< The medals, first place first.
  BySide<Handle<ui::SpriteWidget>> spritePlayers;  ///< The segments of the share bar.
  Handle<ui::Label> labelPlace;
  Handle<ui::Label> labelDrawRewardCoins, labelDrawRewardStars;
  Handle<ui::Label> labelPlaceBonusCoins, labelPlaceBonusStars;

  /// Shows one segment by itself, from the bar's left end.
  static void SetPlayerRate(ui::SpriteWidget* spritePlayer, float value);

 private:
  void Settle() override;
  Routine RevealTrophies() override;

  void Rank(const BySide<float>& shares);
  /// From 1; none for a side that holds nothing.
  std::optional<int> PlaceOf(int playerID) const;
  void PlayPlace(ui::Widget& place, ui::Widget& player);

  std::vector<int> _places;  ///< Player IDs, first place first.
};

class PanelController_Defeat final : public UnwonScreen {
 public:
  PanelController_Defeat();

  std::array<Handle<ui::SpriteWidget>, 5> spriteSkulls;  ///< One for each level of danger.
  Handle<ui::Label> labelTime;
  Handle<ui::Label> labelDefeatRewardCoins, labelDefeatRewardStars;

 private:
  void Settle() override;
  Routine RevealTrophies() override;

  void PlaySkull(ui::Widget& skull);

  size_t _difficulty = 0;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
