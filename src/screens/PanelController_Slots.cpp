/*
 * Runs a slot machine whose result and payout are drawn when a spin starts; the reels only act
 * them out. Play, PlayGame and a due free spin all enter through Spin, after which OnFrame moves
 * the reels until the last one stops. Each reel is a column of cells that rolls by one row and
 * then hands its bottom cell to the top, where it gets a new symbol. The last stop raises
 * onRewarded, which settles the spin and starts the timed return to the campaign map.
 */
#include "screens/PanelController_Slots.h"

#include <fmt/ranges.h>

#include "framework/util/VeskDebug.h"
#include "framework/util/VeskTools.h"
#include "model/Common.h"
#include "platform/core/Clock.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {
namespace {

// This reel's stop ends the animation for the whole machine, so the delays must let it stop last.
constexpr int kLastReel = Model_Slots::slotsX - 1;
// A reel winds up against its way before it runs.
const Vec2 kStartSpeed{0, 300};
// What is left of the later reels' speed when a reel takes its decided symbol.
constexpr float kSuspenseFactor = 0.66f;
// How much flatter a cell looks one row off the pay line.
constexpr float kSquash = 0.25f;
constexpr float kSecondsBeforeLeaving = 2;

// The screen is made again at every visit to the map, and a source made again would deal the same reels again.
RandomSource& Reels() {
  static RandomSource source("Slots");
  return source;
}

Vec2 Limited(Vec2 speed, float (*limiter)(float, float), float limit) {
  return {limiter(speed.x, limit), limiter(speed.y, limit)};
}

}  // namespace

void Item_Slot::SetModel(const Model_Slots::SlotType& model) {
  _model = model;
  SetIcon(spriteIcon, model.spriteName);
  SetText(labelReward, VeskTools::TryFormat("[Currency_Coins]{0}", model.reward));
}

void Item_SlotsButton::OnCreate() {
  if (!buttonSlots) return;
  buttonSlots->Get<ui::Button>()->onClick += {this, [this] {
                                                // Tested at the click, as the machine may be absent.
                                                if (slots) slots->OpenWithFreeSpin();
                                              }};
  Refresh();
}

// The offer is polled, so the button follows it without an event; Refresh touches the object only
// on a change.
void Item_SlotsButton::OnFrame() { Refresh(); }

void Item_SlotsButton::Refresh() {
  const bool isOffered = slots && slots->OffersFreeSpin();
  if (buttonSlots && buttonSlots->IsActive() != isOffered) buttonSlots->SetActive(isOffered);
}

void PanelController_Slots::OnLoad() {
  PanelController::OnLoad();
  BindItems();
}

void PanelController_Slots::OnBind() {
  PanelController::OnBind();
  BindLayouts();
  onRewarded += {this, &PanelController_Slots::OnRewarded};
  SetDelegate(buttonSpin, &PanelController_Slots::Play);
}

void PanelController_Slots::OnUnbind() {
  UnbindLayouts();
  onRewarded -= {this, &PanelController_Slots::OnRewarded};
  DelDelegate(buttonSpin);
  PanelController::OnUnbind();
}

void PanelController_Slots::OnShow(Layout_Name layout, const std::string& args) {
  PanelController::OnShow(layout, args);
  // Only the map's button spins for free. Showing the screen again, as after the exit question, starts nothing.
  // The free spin is used only here, where its spin starts: a switch that overtook the button's leaves it held.
  if (layout == ownLayout && _isFreeSpinDue && OffersFreeSpin() && Spin(SlotSpin::Kind::Free)) _isFreeSpinDue = false;
}

// The flag is raised before the switch, because OnShow is where it is read.
void PanelController_Slots::OpenWithFreeSpin() {
  _isFreeSpinDue = true;
  Manager_Layouts::Instance().Show(ownLayout);
}

bool PanelController_Slots::OffersFreeSpin() const { return _spin.OffersFreeSpin(); }

// Without a list or template the cells stay null, and Spin then refuses to start, so the frame
// code never reaches them.
void PanelController_Slots::BindItems() {
  _slots = SlotRules::MakeSymbols(slotBaseSize);
  if (!itemList || !itemTemplate) return;
  VeskTools::DestroyAllChildren(*itemList);
  for (int y = 0; y < Model_Slots::slotsY; ++y) {
    for (Reel& reel : _reels) {
      // Row 0 is the bottom of a reel, and the last row is the top.
      reel.slotItems[y] = itemTemplate.Instantiate(itemList).GetOrAdd<Item_Slot>();
      reel.slotItems[y]->SetModel(AnySymbol());
    }
  }
  ResetSlots();
  PlaceCells();
}

// Filler symbols and results come from the same source, so the fillers dealt in one spin shift the
// draws of the next.
const Model_Slots::SlotType& PanelController_Slots::AnySymbol() {
  return _slots[Reels().Range(0, static_cast<int>(_slots.size()))];
}

// The current layout is still this one while a switch away has begun, so the next layout must be
// undefined as well.
bool PanelController_Slots::IsOnScreen() const {
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  return layouts.CurrLayout() == ownLayout && layouts.NextLayout() == Layout_Name::Undefine;
}

// A tap is judged as it lands, not by how the button looked in the frame before: the switch to the map may have begun
// since.
void PanelController_Slots::Play() {
  if (IsOnScreen() && _spin.CanAfford(SlotSpin::Kind::Paid, costToPlay)) Spin(SlotSpin::Kind::Paid);
}

// Unlike Play, this does not ask whether the machine is on screen; the caller learns from the
// result whether a spin began.
bool PanelController_Slots::PlayGame() { return Spin(SlotSpin::Kind::Bare); }

bool PanelController_Slots::Spin(SlotSpin::Kind kind) {
  SetText(labelReward, Vesk::Localized("String_Slots_Go"));
  if (_areSlotsAnimating || !_reels[0].slotItems[0] || !_spin.CanAfford(kind, costToPlay)) return false;
  // A new spin within the leaving time keeps the player here.
  _leave.Stop();
  _preparedRollResult = SlotRules::PrepareResult(_slots, tripleRollChance, doubleRollChance, Reels());
  // A free spin is paid by freeSpinStake and the other kinds by costToPlay, both measured against
  // costToPlay.
  _finalPayout = SlotRules::ForStake(SlotRules::PayoutOf(_slots, _preparedRollResult, kLastReel),
                                     kind == SlotSpin::Kind::Free ? freeSpinStake : costToPlay, costToPlay);
  _spin.Begin(kind, costToPlay, _finalPayout.coins);
  ResetSlots();
  _areSlotsAnimating = true;
  _elapsed = 0;
  return true;
}

// A stop mark left from the last spin would make SwapColumn take the reel as already stopping and
// never give it its new symbol.
void PanelController_Slots::ResetSlots() {
  for (int x = 0; x <= kLastReel; ++x) {
    for (Item_Slot* cell : _reels[x].slotItems) cell->Reset();
    ResetLineAnim(x, acceleration, kStartSpeed);
  }
}

void PanelController_Slots::ResetLineAnim(int x, Vec2 acc, Vec2 speed) {
  _reels[x].rollAnimOffset = {};
  _reels[x].roleAnimAccel = acc;
  _reels[x].roleAnimSpeed = speed;
}

void PanelController_Slots::OnFrame() {
  if (_areSlotsAnimating) {
    _elapsed += Clock::DeltaTime();
    for (int x = 0; x <= kLastReel; ++x) MoveReel(x, Clock::DeltaTime());
    PlaceCells();
  }
  const bool canSpin =
      !_areSlotsAnimating && _leave.IsRunning() && IsOnScreen() && _spin.CanAfford(SlotSpin::Kind::Paid, costToPlay);
  if (buttonSpin && buttonSpin->ButtonIsEnabled() != canSpin) buttonSpin->SetButtonIsEnabled(canSpin);
}

void PanelController_Slots::MoveReel(int x, float dt) {
  // The delay is multiplied by the column: an entry of 0.2 starts reel 2 after 0.4 seconds, and
  // reel 0 starts at once whatever its entry.
  const float start = delayToStartPerColumn[x] * static_cast<float>(x);
  if (_elapsed <= start) return;

  Reel& reel = _reels[x];
  // A stopped reel has zero acceleration, which keeps the deceleration from setting it moving
  // again.
  const bool isSlowing = _elapsed - timeToStartSlowdown > start && reel.roleAnimAccel != Vec2(0);
  reel.roleAnimSpeed =
      isSlowing
          ? Limited(reel.roleAnimSpeed + deceleration * dt, VeskTools::GetLimitedValueIfLess, minSpeedWhenSlowingDown)
          : Limited(reel.roleAnimSpeed + reel.roleAnimAccel * dt, VeskTools::GetLimitedValueIfGreater, maxSpeed);
  reel.rollAnimOffset += reel.roleAnimSpeed * dt;
  if (std::abs(reel.rollAnimOffset.y) <= RowPitch()) return;

  // The swap lowers every cell's row by one, so with the offset back at 0 the cells stand one row
  // pitch down, about where they had rolled to.
  reel.rollAnimOffset = {};
  const bool wasStopping = IsSlotColumnStopping(x);
  SwapColumn(x);
  // True past this point just once in a spin, at the swap that brings in the decided symbol. The
  // cuts add up: a reel with two before it is slowed twice, to about 0.44 of its speed.
  if (wasStopping || !IsSlotColumnStopping(x)) return;
  for (int later = x + 1; later <= kLastReel; ++later) _reels[later].roleAnimSpeed *= kSuspenseFactor;
}

bool PanelController_Slots::IsSlotColumnStopping(int x) const {
  return std::ranges::any_of(_reels[x].slotItems, [](const Item_Slot* cell) { return cell->NeedsStop(); });
}

// Until its roll time is over a reel gets random symbols. The first swap after that brings in the
// decided symbol, marked to stop; later swaps leave the bottom cell's symbol as it is. The reel
// halts when the marked cell reaches the pay line.
void PanelController_Slots::SwapColumn(int x) {
  auto& cells = _reels[x].slotItems;
  Item_Slot& bottom = *cells.front();
  if (_elapsed <= rollTime + delayToStopPerColumn[x]) {
    bottom.SetModel(AnySymbol());
  } else if (!IsSlotColumnStopping(x)) {
    bottom.SetModel(_slots[_preparedRollResult[x]]);
    bottom.StopOnThisSlot();
  }
  // The front cell goes to the back, from the bottom to the top, and the others move down a row.
  std::ranges::rotate(cells, cells.begin() + 1);
  if (!cells[Model_Slots::centerY]->NeedsStop()) return;

  ResetLineAnim(x, {}, {});
  if (x == kLastReel) _areSlotsAnimating = false;
  OnFinishRoll(x);
}

void PanelController_Slots::PlaceCells() {
  for (int x = 0; x <= kLastReel; ++x) {
    for (int y = 0; y < Model_Slots::slotsY; ++y) {
      Object& cell = _reels[x].slotItems[y]->Owner();
      cell.SetLocalPosition(GetSlotPos(x, y, _reels[x].rollAnimOffset));
      cell.SetLocalScale(Vec3(GetSlotScale(x, y), 1));
    }
  }
}

Vec2 PanelController_Slots::GetSlotPos(int gridX, int gridY, Vec2 offset) const {
  return slotsCenter + (slotBaseSize + margins) * Vec2(gridX - Model_Slots::centerX, gridY - Model_Slots::centerY) +
         offset;
}

// Only the height shrinks, with the distance from the pay line: 1 on it, 0.875 half a row away,
// and 0.75 from a full row on.
Vec2 PanelController_Slots::GetSlotScale(int gridX, int gridY) const {
  const float distance = glm::distance(GetSlotPos(gridX, gridY, _reels[gridX].rollAnimOffset),
                                       GetSlotPos(gridX, Model_Slots::centerY, {}));
  return {1, 1 - kSquash * std::min(RowPitch(), distance) / RowPitch()};
}

Vec2 PanelController_Slots::GetSlotSize(int gridX, int gridY, const Item_Slot& slotItem) const {
  return (slotItem.Model() ? slotItem.Model()->spriteBaseSize : slotBaseSize) * GetSlotScale(gridX, gridY);
}

// Judges by the symbols now on the pay line, comparing each reel with the first, and not by the
// prepared result.
bool PanelController_Slots::CheckWon() const {
  const auto onPayLine = [](const Reel& reel) {
    const Item_Slot* cell = reel.slotItems[Model_Slots::centerY];
    return cell ? cell->Model() : nullptr;
  };
  return std::ranges::all_of(
      _reels, [&](const Reel& reel) { return Model_Slots::SlotType::Match(onPayLine(reel), onPayLine(_reels[0])); });
}

// An earlier reel shows what PayoutOf gives for its own index, while the last shows the payout
// fixed in Spin, already adjusted to the stake.
void PanelController_Slots::OnFinishRoll(int rollID) {
  const SlotRules::Payout payout =
      rollID == kLastReel ? _finalPayout : SlotRules::PayoutOf(_slots, _preparedRollResult, rollID);
  if (const auto& sound = rollID == kLastReel ? soundWin : soundColumnStop) VeskTools::PlayAudioClip(sound, 1, 0);
  SetText(labelReward, payout.text);
  // The panel hears this itself through OnRewarded, subscribed from OnBind to OnUnbind.
  if (rollID == kLastReel) onRewarded("Coins", payout.coins);
}

// The payout is the one decided at the start, which a save may already have settled.
void PanelController_Slots::OnRewarded(const std::string& /*type*/, int /*amount*/) {
  _spin.Settle();
  _leave = StartRoutine(LeaveLater());
}

// The result is to be seen for the whole two seconds: not while a question covers it, nor while the machine comes back
// after the answer.
Routine PanelController_Slots::LeaveLater() {
  for (float waited = 0; waited < kSecondsBeforeLeaving;) {
    co_await NextFrame{};
    if (IsOnScreen()) waited += Clock::DeltaTime();
  }
  Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Campaign_Levels);
}

void PanelController_Slots::TestGame() {
  constexpr int kDraws = 1000;
  std::vector<int> counts(_slots.size() + 1);
  // The shift by one gives a result of -1 the first count and symbol 0 the second. The draws
  // advance the same source that real spins use.
  for (int draw = 0; draw < kDraws; ++draw) ++counts[SlotRules::GetWinnerSlotID(_slots, tripleRollChance, Reels()) + 1];
  VeskDebug::LogWarning(fmt::format("GetWinnerSlotID {} ", fmt::join(counts, " ")));
}

}  // namespace Kelvane::Fenwar2
