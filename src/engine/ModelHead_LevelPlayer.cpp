// A side's tick: energy, policy, and the order in which the computer considers its options.
#include "engine/ModelHead_LevelPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"

namespace Kelvane::Zelt {
namespace {

using Player = ModelHead_LevelPlayer;

constexpr int kLeastArmyLimit = 5;
constexpr int kArmyLimitChoices = 6;
constexpr float kIdleSeconds = 1;

constexpr auto kAssault = &Player::CheckAssault;
constexpr auto kSupport = &Player::CheckSupport;
constexpr auto kUpgrade = &Player::CheckUpgrade;

// Fills energy towards 1 in chargeTime seconds: with 20 seconds, a step of 0.5 adds 0.025. A
// charge time of zero or less leaves the energy as it is, which also avoids the division.
void Charge(float& energy, float dt, float chargeTime) {
  if (chargeTime > 0) energy = std::min(energy + dt / chargeTime, 1.0f);
}

// Puts numbers before NaN and treats two NaNs as equal. A bare a > b would make NaN equal to every
// number, and the sorts need a consistent order.
bool RanksAbove(float a, float b) { return a > b || (std::isnan(b) && !std::isnan(a)); }

template <typename List, typename Key>
void SortBestFirst(List& list, Key key) {
  // A stable sort keeps equally rated entries in the order they came in, so ties don't reshuffle
  // the list.
  std::ranges::stable_sort(list, RanksAbove, key);
}

}  // namespace

// The random start delay, up to a second, spreads the first moves of the computer sides over time.
ModelHead_LevelPlayer::ModelHead_LevelPlayer(ModelBody_Level& level)
    : ModelHead_LevelObject(level), timeOut(VeskMath::RandomValue(1.0f)) {}

void ModelHead_LevelPlayer::SyncUpdate() {
  // Dead and sleeping sides neither charge nor think. Awake sides charge whoever plays them, and
  // the computer then decides with the energy of this tick.
  if (dead || sleep) return;
  Charge(extraSkillEnergy, _level.deltaFrameTime, _level.extraSkillChargeTime);
  Charge(magicSkillEnergy, _level.deltaFrameTime, _level.magicSkillChargeTime);
  if (AI) AIDoThink();
}

void ModelHead_LevelPlayer::AIDoThink() {
  // The limit is stored in the level, which the sides share, so it is drawn anew before this
  // side's checks run.
  _level.maxArmiesAttack = kLeastArmyLimit + VeskMath::RandomValue(kArmyLimitChoices);
  percentPopulation = currentPopulation / maximumPopulation;
  // Population share and policy are refreshed on each thinking tick, even while the side waits, so
  // a move starts from current figures.
  currentPolicy = ChoosePolicy();
  if (timeOut <= 0) {
    bestTarget.reset();
    // Adding to timeOut instead of setting it carries the overshoot along: at -0.2, a wait of 1
    // second leaves 0.8.
    timeOut += MakeMove();
  }
  timeOut -= _level.deltaFrameTime;
}

Player::Policy ModelHead_LevelPlayer::ChoosePolicy() const {
  // The extra 1 in the divisor lowers the bar. A level capability of 120 with 3 active players
  // gives 30: above 60 means Demolition, above 30 Aggression or, for the weakest side, Protection,
  // and the rest Escalation. Three equal sides of 40 are thus all above average.
  const float average = _level.currentCapability / static_cast<float>(_level.activePlayers + 1);
  if (currentCapability > 2 * average) return Policy::Demolition;
  if (currentCapability > average) return ID == _level.weakestID ? Policy::Protection : Policy::Aggression;
  return Policy::Escalation;
}

float ModelHead_LevelPlayer::MakeMove() {
  // The policy's number is the index here, so the entries must stay in the order of the Policy
  // enumerators.
  static constexpr Check kMoveByPolicy[] = {&Player::DemolitionMove, &Player::AggressionMove, &Player::EscalationMove,
                                            &Player::ProtectionMove};
  return (this->*kMoveByPolicy[static_cast<size_t>(currentPolicy)])();
}

float ModelHead_LevelPlayer::DemolitionMove() {
  return VeskMath::RandomValue(1.0f) < 1 ? TryInOrder({kAssault, kSupport, kUpgrade}) : 0;
}

float ModelHead_LevelPlayer::AggressionMove() {
  // One draw serves both tests, so the shares are a half for assault first and a quarter each for
  // upgrade and support first.
  const float draw = VeskMath::RandomValue(1.0f);
  if (draw < 0.5f) return TryInOrder({kAssault, kSupport, kUpgrade});
  if (draw < 0.75f) return TryInOrder({kUpgrade, kSupport, kAssault});
  return TryInOrder({kSupport, kUpgrade, kAssault});
}

float ModelHead_LevelPlayer::EscalationMove() {
  const float draw = VeskMath::RandomValue(1.0f);
  if (draw < 0.33f) return TryInOrder({kAssault, kUpgrade, kSupport});
  if (draw < 0.66f) return TryInOrder({kUpgrade, kSupport, kAssault});
  return TryInOrder({kSupport, kUpgrade, kAssault});
}

float ModelHead_LevelPlayer::ProtectionMove() {
  // Support comes first in half of the draws, assault and upgrade in a quarter each.
  const float draw = VeskMath::RandomValue(1.0f);
  if (draw < 0.25f) return TryInOrder({kAssault, kSupport, kUpgrade});
  if (draw < 0.75f) return TryInOrder({kSupport, kUpgrade, kAssault});
  return TryInOrder({kUpgrade, kSupport, kAssault});
}

float ModelHead_LevelPlayer::TryInOrder(std::initializer_list<Check> checks) {
  for (const Check check : checks) {
    // A check reports a positive wait to claim the move, which ends the search; zero or less
    // passes the turn to the next one. If none claims it, the side idles for a second.
    if (const float wait = (this->*check)(); wait > 0) return wait;
  }
  return kIdleSeconds;
}

float ModelHead_LevelPlayer::TimeoutOf(const Timeouts& timeouts) const {
  // Modes count from 1, so mode 1 reads entry 0. A mode of 0 must not get here, as the index would
  // wrap round.
  return timeouts[static_cast<size_t>(_level.aiMode) - 1];
}

float ModelHead_LevelPlayer::GetSumPopulation(const ModelHead_LevelBuilding& building, bool withSupport) {
  const float garrison = building.CurrentPopulation + (withSupport ? building.supportPower : 0);
  // Dividing by the armour turns damage into units lost. A garrison of 10 with support of 5,
  // facing an attack of 24 at armour 2, comes to 15 - 12 = 3; a negative result means the attack
  // outweighs the defenders.
  return garrison - building.attackPower / building.curBuildingArmor();
}

float ModelHead_LevelPlayer::GetMinPopulation(const ModelHead_LevelBuilding& building, bool checkUnderAttack) {
  const float speed = building.curBuildingSpeed();
  const float full = building.InitialPopulation();
  const bool isSafe = checkUnderAttack && !building.isUnderAttack();
  // With full 20 and speed 1, a building without threats needs 20 / 2.5 = 8, otherwise 80 / 5 =
  // 16. Passing false for checkUnderAttack selects the second formula regardless of threats.
  return isSafe ? full / (0.5f + 2 * speed) : full * 4 / (3 * speed + 2);
}

void ModelHead_LevelPlayer::SortByIndexForAttack(Buildings& list) {
  SortBestFirst(list, &ModelHead_LevelBuilding::IndexForAttack);
}

void ModelHead_LevelPlayer::SortByIndexForSupport(Buildings& list) {
  SortBestFirst(list, &ModelHead_LevelBuilding::IndexForSupport);
}

void ModelHead_LevelPlayer::SortByIndexForUpgrade(Buildings& list) {
  SortBestFirst(list, &ModelHead_LevelBuilding::IndexForUpgrade);
}

void ModelHead_LevelPlayer::SortByIndexForProtect(Buildings& list) {
  std::ranges::stable_sort(list, [](const auto* a, const auto* b) {
    // Level decides first; the protection index just orders buildings of the same level.
    return a->level != b->level ? a->level > b->level : RanksAbove(a->IndexForProtect(), b->IndexForProtect());
  });
}

void ModelHead_LevelPlayer::SortByIndexForTarget(std::vector<IndexTargetRaiting>& list) {
  std::ranges::stable_sort(list, [](const auto& a, const auto& b) {
    // A viable target goes ahead of any that isn't, however high the other's index.
    return a.viableTarget != b.viableTarget ? a.viableTarget : RanksAbove(a.Index(), b.Index());
  });
}

void ModelHead_LevelPlayer::SortByIndexForSource(std::vector<IndexSourceRaiting>& list) {
  SortBestFirst(list, &IndexSourceRaiting::Index);
}

void ModelHead_LevelPlayer::SortByIndexForSupport(std::vector<IndexSupportRating>& list) {
  SortBestFirst(list, &IndexSupportRating::Index);
}

}  // namespace Kelvane::Zelt
