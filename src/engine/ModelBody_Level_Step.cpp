// The clock of the battle: the engine step, the half-second tick, the outcome and the drawing order.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <fmt/format.h>

#include "engine/ModelBody_Level.h"
#include "platform/core/Format.h"
#include "platform/core/Names.h"

namespace Kelvane::Zelt {
namespace {

// The volume rises by this for each tenfold of the crowd: 9 units make a crowd of 10 and give
// 0.33, 99 units give 0.66.
constexpr float kVolumePerTenfoldUnits = 0.33f;

// Levels restart at 1 and the sums at 0. A side that owns no building keeps these values, and
// RankPlayers takes the zero InitialPopulation as its sign of death.
void ResetSums(ModelHead_LevelPlayer& player) {
  player.currentCapability = player.currentPopulation = player.InitialPopulation = player.maximumPopulation = 0;
  player.minBuildingLevel = player.midBuildingLevel = player.maxBuildingLevel = 1;
  player.isUnderAttack = false;
}

void AddToSums(ModelHead_LevelPlayer& owner, const ModelHead_LevelBuilding& building, size_t buildingsOnLevel) {
  const auto level = static_cast<float>(building.level);
  // A sum still at zero means that no building of this side has been added yet. It must be read
  // before InitialPopulation grows below, and it relies on each building having a positive
  // ceiling.
  const bool isFirst = owner.InitialPopulation == 0;
  owner.currentCapability += building.InitialPopulation() * building.RatingForCapture();
  owner.currentPopulation += building.CurrentPopulation;
  owner.InitialPopulation += building.InitialPopulation();
  owner.maximumPopulation += building.MaximumPopulation();
  // The first building replaces the reset value of 1, which would otherwise win each comparison:
  // levels 3 and 4 give a minimum of 3.
  owner.minBuildingLevel = isFirst ? level : std::min(owner.minBuildingLevel, level);
  owner.maxBuildingLevel = std::max(owner.maxBuildingLevel, level);
  // Not the side's mean: it starts at 1 and is shared out over the buildings of all sides. The balance rests on it.
  owner.midBuildingLevel += level / static_cast<float>(buildingsOnLevel);
  owner.isUnderAttack |= building.isUnderAttack();
}

}  // namespace

// The two deltas are stored even when the battle stands still. Ticks run before the objects move,
// so movement in this step already uses the levels, owners and skills that the ticks have settled.
// The containers are swept last, after all loops of the step.
void ModelBody_Level::Update(float dt, float udt) {
  deltaTime = dt;
  unscaledDeltaTime = udt;
  if (IsPause || HasOutcome() || _nodes.empty()) return;

  Time += dt;
  LevelUnscaledTimer += udt;
  FrameTimer -= dt;
  RunTicks();
  for (MagicSkillSlot& slot : playerMagicSkillSlots) StrikeWithMagic(slot);
  UpdateObjects();
  CountingSort();

  _units.Sweep();
  _armies.Sweep();
  _decors.Sweep();
}

// Each tick pays deltaFrameTime back into the timer, so a long step catches up with several ticks.
// With ticks of 0.5 and the timer at -1.1, three run and leave 0.4. An outcome reached in one tick
// stops those still due.
void ModelBody_Level::RunTicks() {
  while (FrameTimer < 0 && !HasOutcome()) {
    FrameTimer += deltaFrameTime;
    SyncUpdate();
    StatUpdate();
    ++FrameCounter;
  }
}

void ModelBody_Level::UpdateObjects() {
  for (Building* building : _buildings) building->Update();
  for (auto& decor : _decors) decor.Update();
  for (auto& army : _armies) army.Update();
  Vec2 positionSum{0, 0};
  for (auto& unit : _units) {
    // Summed before the unit moves, so the sound follows the positions of the previous step.
    positionSum += unit.position;
    unit.Update();
  }
  // The extra one keeps the logarithm and the divisions defined with no units: volume, pan and
  // distance are then 0. It also pulls small crowds toward 0: a single unit at x = 100 gives a
  // panFactor of 50.
  const auto crowd = static_cast<float>(_units.size() + 1);
  volumeFactor = kVolumePerTenfoldUnits * std::log10(crowd);
  panFactor = positionSum.x / crowd;
  distanceFactor = positionSum.y / crowd;
}

void ModelBody_Level::SyncUpdate() {
  // RunTicks raises FrameCounter after the tick, so this runs in the first tick, before any object
  // is synchronised.
  if (FrameCounter == 0) onStart();
  for (Building* building : _buildings) building->SyncUpdate();
  for (auto& decor : _decors) decor.SyncUpdate();
  for (auto& army : _armies) army.SyncUpdate();
  for (auto& unit : _units) unit.SyncUpdate();
}

// The order matters. Skills come before the sums that may depend on them, RankPlayers needs the
// sums of SumUpBuildings, and TestOutcome reads the `dead` flags and activePlayers that
// RankPlayers has just set.
void ModelBody_Level::StatUpdate() {
  CountDownSkills();
  for (const auto& player : _players) ApplySkills(*player);
  SumUpBuildings();
  SumUpArmies();
  RankPlayers();
  for (const auto& player : _players) player->SyncUpdate();
  TestOutcome();
}

void ModelBody_Level::SumUpBuildings() {
  // All sides are reset before the first building is added, because the building list is not
  // grouped by owner.
  for (const auto& player : _players) ResetSums(*player);
  for (const Building* building : _buildings) AddToSums(building->currentPlayer(), *building, _buildings.size());
}

void ModelBody_Level::SumUpArmies() {
  for (Building* building : _buildings) building->supportPower = building->attackPower = 0;
  for (const auto& army : _armies) {
    // The owner of the target is compared afresh each tick, so an army sent to attack counts as
    // support once its own side holds the target. Ten units with a survivalRate of 0.5 add 5 to
    // supportPower.
    if (army.playerID == army.target.playerID) {
      army.target.supportPower += army.survivalRate * static_cast<float>(army.population);
    } else {
      army.target.attackPower += army.survivalRate * static_cast<float>(army.Damage());
    }
  }
}

void ModelBody_Level::RankPlayers() {
  currentCapability = currentPopulation = 0;
  activePlayers = 0;
  float least = std::numeric_limits<float>::max();
  float most = std::numeric_limits<float>::lowest();
  for (const auto& player : _players) {
    // Nothing here clears `dead`. Dead sides are left out of the totals and the ranking.
    if (player->InitialPopulation <= 0) player->dead = true;
    if (player->dead) continue;
    currentCapability += player->currentCapability;
    currentPopulation += player->currentPopulation;
    least = std::min(least, player->currentCapability);
    most = std::max(most, player->currentCapability);
    // The running extreme already includes this player, so a match means that it holds the extreme
    // so far. On a tie the later player wins: 30, 20, 20 makes the third the weakest.
    if (Approximately(player->currentCapability, least)) weakestID = player->ID;
    if (Approximately(player->currentCapability, most)) hardestID = player->ID;
    // A sleeping side still counts as active if it is an AI.
    if (player->AI || !player->sleep) ++activePlayers;
  }
}

// The order of the tests decides when several hold. The last active side wins even if time has
// just run out, and a dead human past timeOut gets a draw, not a defeat. A neutral human never
// ends the battle.
void ModelBody_Level::TestOutcome() {
  if (humanID == kNeutralID) return;
  if (activePlayers == 1 && !humanPlayer().dead) {
    EndWithVictory();
  } else if (Time > timeOut) {
    EndWithDraw();
  } else if (humanPlayer().dead) {
    EndWithDefeat();
  }
}

void ModelBody_Level::EndWithVictory() {
  // The flag is set after the call, here and in the two methods below, so code that the call runs
  // directly does not see it yet.
  onVictory();
  IsVictory = true;
}

void ModelBody_Level::EndWithDraw() {
  onDraw();
  IsDraw = true;
}

void ModelBody_Level::EndWithDefeat() {
  onDefeat();
  IsDefeat = true;
}

// The neutral side is taken out of the total: with 100 in all, 20 of it neutral, a side with 40
// has a share of 0.5. The empty result covers a total of zero or less, so the division is defined.
std::optional<float> ModelBody_Level::CapabilityShare(int id) const {
  if (_players.empty()) return std::nullopt;
  const float total = currentCapability - Player(kNeutralID).currentCapability;
  if (total <= 0) return std::nullopt;
  return Player(id).currentCapability / total;
}

std::string ModelBody_Level::StringLevelTime() const {
  const int seconds = ToInt(Time);
  // Minutes are not folded into hours: 125 seconds read 02:05, and 3725 read 62:05.
  return seconds < 0 ? "--:--" : fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string ModelBody_Level::StringStats() const {
  // Whether a share exists does not depend on the ID, so this one test covers each dereference in
  // `percent`.
  if (!CapabilityShare(humanID)) return "-/-";
  const auto percent = [this](int id) { return ToInt(*CapabilityShare(id) * 100); };
  return Format("{0:0}/{1:0}  {2}/{3}/{4}/{5}  {6}  {7}/{8} {9}", Time, LevelUnscaledTimer, percent(1), percent(2),
                percent(3), percent(4), EnumName(aiMode), _playerSkillPercentUp, _enemy0SkillPercentUp,
                EnumName(humanPlayer().currentPolicy));
}

// Orders the drawn objects by depth in two passes over the same sequence: count, then place.
// Depths 2, 0, 2 give the counts 1, 0, 2 and the first slots 0, 1, 1. Objects of equal depth keep
// the visiting order, buildings before decors before units. Each depth must lie below maxDepth, or
// the array is overrun.
void ModelBody_Level::CountingSort() {
  const auto forEachDrawn = [this](auto visit) {
    for (Building* building : _buildings) visit(*building);
    for (auto& decor : _decors) visit(decor);
    for (auto& unit : _units) visit(unit);
  };
  std::array<uint32_t, ModelHead_LevelObject::maxDepth> next{};
  forEachDrawn([&](const ModelHead_LevelObject& object) { ++next[object.depth]; });
  std::exclusive_scan(next.begin(), next.end(), next.begin(), 0u);
  listOfSortedObjects.resize(_buildings.size() + _decors.size() + _units.size());
  forEachDrawn([&](ModelHead_LevelObject& object) { listOfSortedObjects[next[object.depth]++] = &object; });
}

// Sorts in place, ascending, in eight passes of four bits from the lowest digit up. Each pass must
// keep the order of equal digits, since that order carries the result of the passes before it.
void ModelBody_Level::RadixSort(std::span<int32_t> a) {
  constexpr int kDigitBits = 4;
  constexpr uint32_t kBuckets = 1u << kDigitBits;
  constexpr uint32_t kSignBit = 1u << 31;
  std::vector<int32_t> sorted(a.size());
  for (int shift = 0; shift < 32; shift += kDigitBits) {
    // With the sign bit flipped, unsigned order is signed order.
    const auto digit = [shift](int32_t value) {
      // The flip matters in the last pass: there -1 has digit 7 and 0 has digit 8, so negatives
      // come first.
      return ((static_cast<uint32_t>(value) ^ kSignBit) >> shift) % kBuckets;
    };
    std::array<size_t, kBuckets> next{};
    for (const int32_t value : a) ++next[digit(value)];
    std::exclusive_scan(next.begin(), next.end(), next.begin(), size_t{0});
    for (const int32_t value : a) sorted[next[digit(value)]++] = value;
    std::ranges::copy(sorted, a.begin());
  }
}

}  // namespace Kelvane::Zelt
