// The frame of the victory, draw and defeat screens: paying the rewards, and revealing them one by one.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleSystem.h"
#include "scene/screens/LevelScreen.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Everything is written and paid in the frame of the outcome, before the screen shows, so leaving early loses nothing.
/// Each widget that is revealed carries a disabled ui::Tween, and the reward lines lie in a ui::Grid.
class ResultScreen : public LevelScreen {
 public:
  Handle<ui::Label> labelAdBonusCoins, labelAdBonusStars;
  Handle<ui::Label> labelTotal;
  Handle<ParticleSystem> vfxFirework;
  Handle<AudioSource> sfxAddStar;

 protected:
  struct Cash {
    int coins = 0;
    int stars = 0;
  };

  static constexpr float kLineSeconds = 0.5f;
  static constexpr float kTrophySeconds = 0.33f;

  ResultScreen(Layout_Name layout, Events events, Multicast<>& outcome)
      : LevelScreen(layout, events), _outcome(outcome) {}

  void OnLoad() override;
  void OnUnload() override;
  void OnFrame() override;
  void OnAfterShow(const std::string& panelName) override;
  void OnAfterHide(const std::string& panelName) override;
  void OnClickButtonPrev() override;
  void OnClickButtonNext() override;
  Vesk::EventData Circumstances() const override;

  /// Scores the battle, writes the records and pays.
  virtual void Settle() = 0;
  /// Reveals what the screen has above its reward lines, and ends when the first line is due.
  virtual Routine RevealTrophies() = 0;

  /// Raises one of the faction's counts, and requests the message for its first or second time.
  static void CountOutcome(VeskFieldInt& count, std::string_view firstMessage, std::string_view secondMessage);
  /// Pays, and prepares a line under the text of `key` for each currency that is paid.
  void Reward(std::string_view key, Cash cash, ui::Label* coinsLine, ui::Label* starsLine);
  /// Offers a video that pays `bonus`, which is in one currency, and then calls what `video` grants.
  void OfferBonus(Video video, std::string_view captionKey, Cash bonus);

  /// Reveals a star, a medal or a skull with a burst.
  void PlayTrophy(ui::Widget& trophy, Color color);
  /// Flies a piece onto a trophy, where it vanishes.
  void Fly(ui::Widget& piece, ui::Widget& trophy);

 private:
  void OnOutcome();
  void Pay(Cash cash);
  void PayBonus(Cash bonus);
  Routine Animations();
  void PlayLabel(ui::Label* label);
  void Celebrate(Vec3 place, int particles);

  Multicast<>& _outcome;
  bool _isSettled = false;
  Cash _paid;
  std::vector<Handle<ui::Label>> _lines;
  RoutineHandle _reveal;
};

/// A battle that wasn't won changes no record. Its videos refund the stars spent in it, or skip the level.
class UnwonScreen : public ResultScreen {
 public:
  Handle<Item_SmartButton> buttonAdBonusRefundStars, buttonAdBonusSkipLevel;

 protected:
  struct Consolation {
    AdPlacement_Name placement;
    Event_Name event;
  };

  UnwonScreen(Layout_Name layout, Events events, Multicast<>& outcome, Consolation refund, Consolation skip)
      : ResultScreen(layout, events, outcome), _refund(refund), _skip(skip) {}

  void OnLoad() override;
  /// Skipping pays `coins`, too.
  void OfferConsolations(int coins);

 private:
  void OnClickButtonAdBonusRefundStars() { ShowVideo(_refund.placement); }
  void OnClickButtonAdBonusSkipLevel() { ShowVideo(_skip.placement); }
  void SkipLevel();

  Consolation _refund, _skip;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
