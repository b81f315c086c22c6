// The four things that the computer can do with its armies: assault, regroup, support and upgrade.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ModelBody_Level.h"

namespace Kelvane::Zelt {
namespace {

using Building = ModelHead_LevelBuilding;
using Player = ModelHead_LevelPlayer;
using SourceRating = Player::IndexSourceRaiting;
using TargetRating = Player::IndexTargetRaiting;
using Transfers = std::vector<Player::IndexSupportRating>;

// An assault counts as viable when the damage that arrives exceeds the damage needed, regrowth
// included.
constexpr float kViableProfit = 1;
constexpr float kAmpleProfit = 2.5f;
/// Armies that arrive this many seconds apart share little of the towers' fire.
constexpr float kSyncSeconds = 10;
constexpr float kRegroupFullness = 0.75f;
constexpr float kProducerSpeed = 0.1f;
constexpr float kLeastSupportSurvival = 0.33f;
constexpr float kLeastUpgradeSurvival = 0.67f;

/// The profit that an assault must promise, by policy: for an empty side and for a full one.
constexpr std::pair<float, float> kProfitBars[] = {{0.33f, 0}, {0.5f, 0.25f}, {0.66f, 0.33f}, {0.75f, 0.5f}};

// Populations are compared in whole units.
int Garrison(const Building& building) { return ToInt(Player::GetSumPopulation(building, false)); }
int SupportedGarrison(const Building& building) { return ToInt(Player::GetSumPopulation(building, true)); }
int WantedNow(const Building& building) { return ToInt(Player::GetMinPopulation(building, true)); }
int WantedUnderThreat(const Building& building) { return ToInt(Player::GetMinPopulation(building, false)); }

// Strictly more than wanted: a building with 10 units that wants 10 may join an assault, but
// donates nothing.
bool HasSurplus(const Building& building) { return WantedNow(building) < Garrison(building); }

// Wanting 30, an attacked building qualifies with 14 units, arrivals included, but not with 15.
bool IsNeedy(const Building& building) {
  return SupportedGarrison(building) < ToInt(Player::GetMinPopulation(building, true) * 0.5f) &&
         building.isUnderAttack();
}

// A result of zero or less means that the target needs no further army, and RateTarget drops it.
// With 40 to capture, 20 initial units, armor 1 and 10 already counted, it is 20 + 10 - 10 = 20.
float DamageNeeded(const Building& target) {
  return target.NeedDamageToCapture() * 0.5f + target.InitialPopulation() * 0.5f * target.curBuildingArmor() -
         target.ExistsDamageToCapture();
}

float DamageRegrown(const Building& target, float seconds) {
  return target.curBuildingArmor() * static_cast<float>(target.ProjectedGrowth(seconds));
}

// Sources without a route are left out. The index takes off what the target regrows while this
// army alone attacks; it may be negative and still be listed. GatherWave relies on the best-first
// order.
std::vector<SourceRating> RateSources(const Player::Buildings& sources, const Building& target) {
  std::vector<SourceRating> ratings;
  for (Building* source : sources) {
    const LevelRoute* route = source->GetRoute(target, false);
    if (!route) continue;
    const float damage = source->ProjectedArmyDamage();
    const float casualties = source->curArmyPower() * static_cast<float>(route->casualties);
    ratings.push_back({.survivalRate = route->SurvivalRate(source->ProjectedArmySize()),
                       .localProjDamage = damage,
                       .localCasualties = casualties,
                       .index = damage - casualties - DamageRegrown(target, route->attackDuration),
                       .source = source,
                       .route = route});
  }
  Player::SortByIndexForSource(ratings);
  return ratings;
}

/// The armies of one assault. Those that pass the towers at about the same time share their fire.
struct Wave {
  float damage = 0;
  float casualties = 0;
  int syncCount = 0;  ///< The armies that come under fire.
  float syncFactor = 1;
  // The extremes start inverted, so that the first army under fire sets both and gives a spread of
  // 0.
  float minMoving = std::numeric_limits<float>::max();
  float maxMoving = std::numeric_limits<float>::lowest();
  float maxAttack = std::numeric_limits<float>::lowest();

  Wave With(const SourceRating& army) const {
    Wave wave = *this;
    // An army that loses nobody shares no fire, so it must not widen the spread or raise the
    // count.
    if (army.localCasualties > 0) {
      wave.minMoving = std::min(minMoving, army.route->movingDuration);
      wave.maxMoving = std::max(maxMoving, army.route->movingDuration);
      const float spread = (wave.maxMoving - wave.minMoving) / kSyncSeconds;
      // Uses the count before this army, so the first gets factor 1. A second one with the same
      // moving time gives 2, which halves the casualties; 10 seconds apart, the spread is 1 and
      // the factor about 1.29.
      wave.syncFactor = static_cast<float>(syncCount) * (1 - spread / std::sqrt(spread * spread + 1)) + 1;
      ++wave.syncCount;
    }
    wave.maxAttack = std::max(maxAttack, army.route->attackDuration);
    wave.damage += army.localProjDamage;
    wave.casualties += army.localCasualties;
    return wave;
  }

  // Expects need above 0, which RateTarget ensures, and at least one army, as maxAttack has no
  // usable value before. Damage 60, casualties 20, factor 2, need 20 and regrowth 5 give 50 / 25 =
  // 2.
  float Profit(const Building& target, float need) const {
    return std::max(0.0f, (damage - casualties / syncFactor) / (need + DamageRegrown(target, maxAttack)));
  }
};

/// Takes the sources best first, each only if it does not lower the profit, until the profit is ample.
void GatherWave(TargetRating& rating, const std::vector<SourceRating>& sources, float need, int armyLimit) {
  Wave wave;
  for (const SourceRating& source : sources) {
    if (wave.syncCount > armyLimit) return;
    const Wave larger = wave.With(source);
    const float profit = larger.Profit(*rating.target, need);
    // profitDamage starts at 0 and a profit is never negative, so the first source is taken even
    // if it promises nothing. After a rejected source the walk goes on, since a later one may
    // still raise the profit.
    if (profit < rating.profitDamage) continue;
    wave = larger;
    rating.profitDamage = profit;
    rating.sources.push_back(source);
    rating.viableTarget = profit > kViableProfit;
    if (profit > kAmpleProfit) return;
  }
}

/// Rates a transfer from each donor whose army would get through well enough: (shortfall + arrivals) * weight.
void RateTransfers(Transfers& transfers, const Player::Buildings& donors, const Building& receiver, float shortfall,
                   float weight, float leastSurvival) {
  for (Building* donor : donors) {
    const LevelRoute* route = donor->GetRoute(receiver, false);
    if (!route) continue;
    const int size = donor->ProjectedArmySize();
    const float survival = route->SurvivalRate(size);
    if (survival < leastSurvival) continue;
    // Only survivors count: 20 units at survival 0.5, with a shortfall of 5 and weight 2, rate (5
    // + 10) * 2 = 30. That survival passes the limit of CheckSupport but not that of CheckUpgrade.
    transfers.push_back({survival, (shortfall + static_cast<float>(size) * survival) * weight, route});
  }
}

}  // namespace

template <typename Test>
Player::Buildings ModelHead_LevelPlayer::OwnBuildings(Test test) const {
  Buildings found;
  for (Building* building : _level._buildings) {
    if (building->playerID == ID && test(*building)) found.push_back(building);
  }
  return found;
}

float ModelHead_LevelPlayer::CheckAssault() {
  const Buildings sources = OwnBuildings([](const Building& own) { return Garrison(own) >= WantedNow(own); });
  std::vector<TargetRating> ratings;
  for (Building* target : _level._buildings) {
    if (target->playerID == ID || !target->isUnderAttack()) continue;
    if (auto rating = RateTarget(*target, sources)) ratings.push_back(std::move(*rating));
  }
  if (ratings.empty()) return 0;
  SortByIndexForTarget(ratings);

  const float bar = MinimumProfit();
  // The order comes from finalProfit but the bar tests profitDamage, so an attractive target that
  // too little damage would reach gives way to a duller one within reach.
  const auto chosen = std::ranges::find_if(ratings, [bar](const auto& rating) { return rating.profitDamage >= bar; });
  if (chosen != ratings.end()) {
    bestTarget = std::move(*chosen);
    for (const SourceRating& source : bestTarget->sources) _level.Attack(*source.route, source.survivalRate);
    return AssaultTimeout();
  }
  // Cleared before the fullness test, so that a side below it ends up without a target and a
  // separate CheckRegroup does nothing either.
  bestTarget.reset();
  if (percentPopulation < kRegroupFullness) return 0;
  bestTarget = std::move(ratings.front());
  return CheckRegroup();
}

std::optional<TargetRating> ModelHead_LevelPlayer::RateTarget(Building& target, const Buildings& sources) const {
  const float need = DamageNeeded(target);
  if (need <= 0) return std::nullopt;
  const std::vector<SourceRating> rated = RateSources(sources, target);
  if (rated.empty()) return std::nullopt;

  TargetRating rating{.target = &target};
  GatherWave(rating, rated, need, std::min(static_cast<int>(sources.size()), _level.maxArmiesAttack));
  // Must follow GatherWave, since profitDamage is a factor of the product and is still 0 before
  // it.
  rating.finalProfit = Attraction(target, rating.profitDamage);
  return rating;
}

float ModelHead_LevelPlayer::Attraction(const Building& target, float profitDamage) const {
  const Player& owner = target.currentPlayer();
  // 1 for an owner at its initial population, 1.5 at half of it, 2 with nobody left. It is squared
  // below, so half strength counts 2.25 times.
  const float weakness = 2 - owner.currentPopulation / owner.InitialPopulation;
  const float worth = target.RatingForCapture() + static_cast<float>(target.level) / kBuildingLevels;
  const float grudge = target.hateFactor[ID] / InitialPopulation + 1;
  const float commitment = target.stupFactor[ID] / InitialPopulation + 1;
  const auto rivalry = static_cast<float>(target._underAttack + 1);
  return weakness * weakness * worth * profitDamage * (grudge / commitment) / rivalry;
}

float ModelHead_LevelPlayer::MinimumProfit() const {
  // The policy's value is the row number, so kProfitBars must keep the order of the enum.
  // Escalation at half population asks for the middle of 0.66 and 0.33, which is 0.495.
  const auto [whenEmpty, whenFull] = kProfitBars[static_cast<size_t>(currentPolicy)];
  return Lerp(whenEmpty, whenFull, percentPopulation);
}

float ModelHead_LevelPlayer::CheckRegroup() {
  if (!bestTarget) return 0;
  const Buildings members = OwnBuildings([](const Building& own) {
    return Garrison(own) <= WantedUnderThreat(own) && own.curBuildingSpeed() >= kProducerSpeed;
  });
  const Building* gatheringPoint = ChooseGatheringPoint(members);
  if (!gatheringPoint) return 0;

  Transfers transfers;
  for (Building* member : members) {
    if (member == gatheringPoint || member->CurrentPopulation < ModelBody_Level::kLeastPopulationToAttack) continue;
    const LevelRoute* route = member->GetRoute(*gatheringPoint, false);
    if (!route) continue;
    const int size = member->ProjectedArmySize();
    const float survival = route->SurvivalRate(size);
    // Surviving units per second on the road: 20 units at survival 0.5 over 5 seconds rate 2,
    // while 10 unharmed units over 2 seconds rate 5 and win.
    transfers.push_back({survival, survival * static_cast<float>(size) / route->movingDuration, route});
  }
  return LaunchBest(std::move(transfers), RegroupTimeout());
}

// Reads bestTarget without a test, so the caller must make sure that it is set. The result is null
// when no member has a route to the target.
Building* ModelHead_LevelPlayer::ChooseGatheringPoint(const Buildings& members) const {
  std::vector<SourceRating> ratings;
  for (Building* member : members) {
    const LevelRoute* route = member->GetRoute(*bestTarget->target, false);
    if (!route) continue;
    const float strength = member->curArmyArmor() * member->curArmyPower() * member->curArmySpeed();
    // A route without casualties gives infinity, which ranks first.
    const float index = strength / static_cast<float>(route->casualties) / route->movingDuration;
    ratings.push_back({.index = index, .source = member, .route = route});
  }
  SortByIndexForSource(ratings);
  return ratings.empty() ? nullptr : ratings.front().source;
}

float ModelHead_LevelPlayer::CheckSupport() {
  Buildings donors = OwnBuildings(HasSurplus);
  Buildings needy = OwnBuildings(IsNeedy);
  SortByIndexForSupport(donors);
  SortByIndexForProtect(needy);

  Transfers transfers;
  // Receivers on the outside, donors on the inside, both sorted: between equal ratings the
  // receiver ranked first wins, then the donor ranked first.
  for (const Building* receiver : needy) {
    const float shortfall = GetMinPopulation(*receiver, true) * 0.5f - GetSumPopulation(*receiver, true);
    RateTransfers(transfers, donors, *receiver, shortfall, receiver->RatingForProtect(), kLeastSupportSurvival);
  }
  return LaunchBest(std::move(transfers), SupportTimeout());
}

float ModelHead_LevelPlayer::CheckUpgrade() {
  Buildings donors = OwnBuildings(
      [this](const Building& own) { return static_cast<float>(own.level) > midBuildingLevel && HasSurplus(own); });
  Buildings receivers = UpgradeReceivers();
  SortByIndexForSupport(donors);
  SortByIndexForUpgrade(receivers);

  Transfers transfers;
  for (const Building* receiver : receivers) {
    // Enough to pay and still keep the initial population: cost 20, initial 10 and 18 expected
    // give 12. With 40 expected it is -10, which lowers the rating without excluding the transfer.
    const float shortfall =
        receiver->curCostUpgrade() + receiver->InitialPopulation() - GetSumPopulation(*receiver, true);
    RateTransfers(transfers, donors, *receiver, shortfall, receiver->RatingForUpgrade(), kLeastUpgradeSurvival);
  }
  return LaunchBest(std::move(transfers), UpgradeTimeout());
}

Player::Buildings ModelHead_LevelPlayer::UpgradeReceivers() const {
  // Whichever condition a building meets, it drops out once supportPower covers the cost, so no
  // more transfers are sent for the same upgrade.
  return OwnBuildings([this](const Building& own) {
    const bool lagsBehind =
        static_cast<float>(own.level) < midBuildingLevel && WantedUnderThreat(own) < SupportedGarrison(own);
    // A tower does not grow, so only transfers can upgrade it.
    const bool isUnfinishedTower = own.curBuildingSpeed() < kProducerSpeed && own.level < _level.maximumBuildingLevel;
    return (lagsBehind || isUnfinishedTower) && own.supportPower < own.curCostUpgrade();
  });
}

// Sends a single transfer, however many were rated; the others must be rated afresh by a later
// check. The 0 for an empty list says that the check has not acted.
float ModelHead_LevelPlayer::LaunchBest(Transfers transfers, float timeout) {
  if (transfers.empty()) return 0;
  SortByIndexForSupport(transfers);
  _level.Attack(*transfers.front().route, transfers.front().survivalRate);
  return timeout;
}

}  // namespace Kelvane::Zelt
