// The slot machine: three reels that run until the symbols decided beforehand reach the pay line.
#pragma once

#include <memory>
#include <optional>

#include "handlers/SlotSpin.h"
#include "screens/PanelController.h"
#include "screens/SlotRules.h"

namespace Kelvane {
class AudioClip;
}

namespace Kelvane::Fenwar2 {

/// One cell of a reel.
class Item_Slot final : public Component {
 public:
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<ui::Label> labelReward;

  const Model_Slots::SlotType* Model() const { return _model ? &*_model : nullptr; }
  void SetModel(const Model_Slots::SlotType& model);

  bool NeedsStop() const { return _needsStop; }
  void StopOnThisSlot() { _needsStop = true; }
  void Reset() { _needsStop = false; }

 private:
  std::optional<Model_Slots::SlotType> _model;
  bool _needsStop = false;
};

class PanelController_Slots;

/// Offers the machine's free spin on the map. Its button shows while a spin is held that this visit hasn't started, so
/// a tap that another switch overtakes leaves the offer where it was.
class Item_SlotsButton final : public Component {
 public:
  Handle<PanelController_Slots> slots;
  /// Not this component's own object, which stays active to keep the button up to date.
  Handle<Object> buttonSlots;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Refresh();
};

/// A spin is started only while the machine is on screen, and is seen to its end: two seconds after a payout, counted
/// while the machine is on screen and no question covers it, it gives way to the campaign map, unless the player has
/// paid for another spin. A spin's outcome is decided as it starts; SlotSpin keeps what it costs until its payout.
class PanelController_Slots final : public PanelController {
 public:
  using PerReel = std::array<float, Model_Slots::slotsX>;

  /// Carries an Item_Slot.
  Template itemTemplate;
  Handle<Object> itemList;
  Handle<ui::Label> labelReward;
  /// Calls Play, and is enabled while that would start a spin.
  Handle<Item_SmartButton> buttonSpin;
  std::shared_ptr<AudioClip> soundColumnStop;
  std::shared_ptr<AudioClip> soundWin;

  int costToPlay = 200;
  /// What a free spin is played for. The prizes are those of a paid spin, for costToPlay.
  int freeSpinStake = costToPlay;
  double tripleRollChance = 0.25;
  double doubleRollChance = 0.33;

  Vec2 slotBaseSize{120, 120};
  /// Of the middle reel's cell on the pay line.
  Vec2 slotsCenter{0, 0};
  Vec2 margins{64, 32};

  Vec2 acceleration{0, -1000};
  float maxSpeed = 5000;
  float timeToStartSlowdown = 2;
  Vec2 deceleration{0, 300};
  float minSpeedWhenSlowingDown = 1000;
  /// Seconds before the reels take their decided symbols.
  float rollTime = 5;
  /// Multiplied by the reel's index.
  PerReel delayToStartPerColumn{0, 0, 0};
  PerReel delayToStopPerColumn{0, 0, 0};

  /// With the kind of reward and its amount.
  Multicast<const std::string&, int> onRewarded;

  PanelController_Slots() { ownLayout = Layout_Name::Common_Slots; }

  /// Shows the machine, which then spins once free of charge if a free spin is held.
  void OpenWithFreeSpin();
  /// Whether a free spin is held that hasn't started here.
  [[nodiscard]] bool OffersFreeSpin() const;
  /// A paid spin, if the player can afford it and the machine is on screen.
  void Play();
  /// Starts a spin that costs nothing; false when one is running.
  bool PlayGame();
  /// Whether the pay line shows three alike.
  bool CheckWon() const;
  Vec2 GetSlotSize(int gridX, int gridY, const Item_Slot& slotItem) const;
  /// A diagnostic: logs how often each triple comes up in a thousand draws.
  void TestGame();

 protected:
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;
  void OnFrame() override;
  void OnShow(Layout_Name layout, const std::string& args) override;

 private:
  struct Reel {
    /// From the bottom up.
    std::array<Handle<Item_Slot>, Model_Slots::slotsY> slotItems;
    Vec2 rollAnimOffset{};
    Vec2 roleAnimSpeed{};
    Vec2 roleAnimAccel{};
  };

  void BindItems();
  void ResetSlots();
  void ResetLineAnim(int x, Vec2 acc, Vec2 speed);
  const Model_Slots::SlotType& AnySymbol();
  /// Its layout is current and no switch is under way, so a spin started now is seen to its end.
  bool IsOnScreen() const;
  bool Spin(SlotSpin::Kind kind);

  void MoveReel(int x, float dt);
  bool IsSlotColumnStopping(int x) const;
  void SwapColumn(int x);
  void PlaceCells();
  float RowPitch() const { return slotBaseSize.y + margins.y; }
  Vec2 GetSlotPos(int gridX, int gridY, Vec2 offset) const;
  Vec2 GetSlotScale(int gridX, int gridY) const;

  void OnFinishRoll(int rollID);
  void OnRewarded(const std::string& type, int amount);
  Routine LeaveLater();

  SlotRules::Symbols _slots;
  SlotRules::Result _preparedRollResult{};
  std::array<Reel, Model_Slots::slotsX> _reels;
  float _elapsed = 0;
  bool _areSlotsAnimating = false;
  RoutineHandle _leave;
  /// The map's button asked for the free spin, which starts when the screen shows.
  bool _isFreeSpinDue = false;
  /// Of the spin that runs or ran last, for the stake it was played for.
  SlotRules::Payout _finalPayout;
  SlotSpin _spin;
};

}  // namespace Kelvane::Fenwar2
