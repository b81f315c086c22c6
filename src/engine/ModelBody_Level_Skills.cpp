// How skills act in a battle: the sides' multipliers, the strikes of magic, and the kills that towers share with it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/MagicSkills.h"
#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"
#include "framework/util/VeskPalette.h"

namespace Kelvane::Zelt {
namespace {

using Side = ModelHead_LevelPlayer;

// Turns skill slots into effects on the battle. ApplySkills finds a side's fields by skill name
// and writes the basic and extra multipliers, while CountDownSkills runs down the timers that
// decide whether an extra or magic skill still acts. StrikeWithMagic moves a strike over the field
// and kills units near it at a fixed rate. Magic and towers each have their own KillNearestUnit,
// but both go through FindNearestEnemy, ThrowBody and Kill, so the choice of victim and the
// bookkeeping stay the same.
struct Statistic {
  std::string_view name;
  float Side::*basic;
  float Side::*extra;
};

// The names carry no suffix: FindStatistic cuts "Gain" or "Loss" off first, so "UnitArmorGain"
// leads to the UnitArmor row.
constexpr Statistic kStatistics[] = {
    {"UnitArmor", &Side::UnitArmorBasic, &Side::UnitArmorExtra},
    {"UnitPower", &Side::UnitPowerBasic, &Side::UnitPowerExtra},
    {"UnitSpeed", &Side::UnitSpeedBasic, &Side::UnitSpeedExtra},
    {"BuildingArmor", &Side::BuildingArmorBasic, &Side::BuildingArmorExtra},
    {"BuildingPower", &Side::BuildingPowerBasic, &Side::BuildingPowerExtra},
    {"BuildingSpeed", &Side::BuildingSpeedBasic, &Side::BuildingSpeedExtra},
};

// `interval` is the time between two kills, in the unit of deltaTime, and `radius` is the reach
// around the strike's point.
struct Strike {
  MagicKind kind;
  float interval;
  float radius;
};

constexpr Strike kStrikes[] = {{MagicKind::Ball, 0.3f, 150}, {MagicKind::Wave, 0.1f, 150}, {MagicKind::Aura, 0.1f, 80}};

constexpr float kWanderSpeed = 0.2f;
constexpr float kNearestStrike = 80;
constexpr float kStrikeSpread = 240;
constexpr float kFieldAspect = 1.5f;

const Statistic* FindStatistic(std::string_view skill, std::string_view suffix) {
  if (!skill.ends_with(suffix)) return nullptr;
  skill.remove_suffix(suffix.size());
  const Statistic* found = std::ranges::find(kStatistics, skill, &Statistic::name);
  return found == std::end(kStatistics) ? nullptr : found;
}

// Depends on nothing but its arguments, so the point drifts with time and needs no stored
// position. Noise of 0 gives a distance of 80 and noise of 1 gives 320; sideways, these are
// stretched to 120 and 480.
Vec2 WanderingPoint(float time, uint32_t identity) {
  const auto noise = [&](uint32_t curve) {
    return VeskMath::PerlinNoise1D(time * kWanderSpeed, 0.5f, 1, identity + curve);
  };
  const float angle = noise(1) * 2 * kPi;
  const float distance = noise(2) * kStrikeSpread + kNearestStrike;
  return {kFieldAspect * distance * std::sin(angle), distance * std::cos(angle)};
}

// Adds one slot for each statistic and keeps those already there. A percent of 25 becomes the
// multiplier 1.25.
void AppendBasicSkills(std::vector<ModelBody_Level::BasicSkillSlot>& slots, int percent) {
  for (const Statistic& statistic : kStatistics) {
    slots.push_back({std::string(statistic.name), 1 + static_cast<float>(percent) / 100});
  }
}

}  // namespace

// The number picks a slot's noise curves in WanderingPoint; two slots with the same number would
// strike the same points.
uint32_t ModelBody_Level::MagicSkillSlot::DrawIdentity() {
  return static_cast<uint32_t>(VeskMath::RandomValue(std::numeric_limits<int>::max()));
}

void ModelBody_Level::SetPlayerSkillPercentUp(int percent) {
  _playerSkillPercentUp = percent;
  playerBasicSkillSlots.clear();
  AppendBasicSkills(playerBasicSkillSlots, percent);
}

void ModelBody_Level::SetEnemy0SkillPercentUp(int percent) {
  _enemy0SkillPercentUp = percent;
  AppendBasicSkills(enemy0BasicSkillSlots, percent);
}

void ModelBody_Level::CountDownSkills() {
  const auto countDown = [this](auto& slot) {
    // A timer may end slightly below zero, for example 0.01 - 0.016 = -0.006, and then stays
    // there. Users therefore test for `> 0`, not for zero.
    if (slot.timer > 0) slot.timer -= deltaFrameTime;
  };
  std::ranges::for_each(playerExtraSkillSlots, countDown);
  std::ranges::for_each(playerMagicSkillSlots, countDown);
}

// The player's extra skills act on both sides: "Gain" slots raise the human's own values, and
// "Loss" slots weaken everyone else's. Slots overwrite rather than multiply, so the last one for a
// statistic decides.
void ModelBody_Level::ApplySkills(Side& player) const {
  const bool human = IsHuman(player.ID);
  for (const BasicSkillSlot& slot : human ? playerBasicSkillSlots : enemy0BasicSkillSlots) {
    if (const Statistic* statistic = FindStatistic(slot.name, "")) player.*statistic->basic = slot.value;
  }
  for (const ExtraSkillSlot& slot : playerExtraSkillSlots) {
    const Statistic* statistic = FindStatistic(slot.name, human ? "Gain" : "Loss");
    if (!statistic) continue;
    // An expired slot writes 1, which takes back its effect. While active, a value of 1.25 gives
    // the human 1.25 and a "Loss" of 1.25 gives the others 0.8, so the value must not be zero.
    const float value = slot.timer > 0 ? slot.value : 1;
    player.*statistic->extra = human ? value : 1 / value;
  }
}

void ModelBody_Level::StrikeWithMagic(MagicSkillSlot& slot) {
  const auto skill = slot.timer > 0 ? MagicSkill::Named(slot.name) : std::nullopt;
  if (!skill) return;
  // The result of the search is used unchecked, so each kind of magic skill needs a row in
  // kStrikes.
  const Strike& strike = *std::ranges::find(kStrikes, skill->kind, &Strike::kind);
  const Vec2 point = WanderingPoint(Time, slot.identity);
  if (strike.kind == MagicKind::Ball) {
    slot.start = {point, 0};
    slot.end = {0, 0, 0};
  } else {
    slot.end = {point, 0};
  }
  // Catches up on the kills due since the last call. With an interval of 0.1, an impactTimer of
  // 0.25 gives two tries and keeps 0.05. A try that finds no unit in reach is used up as well.
  while (slot.impactTimer > strike.interval) {
    slot.impactTimer -= strike.interval;
    KillNearestUnit(point, humanID, strike.radius);
  }
  slot.impactTimer += deltaTime;
}

ModelHead_LevelUnit* ModelBody_Level::KillNearestUnit(Vec2 position, int playerId, float radius) {
  Unit* victim = FindNearestEnemy(position, playerId, radius);
  if (!victim) return nullptr;
  ThrowBody(*victim, position, radius, Color32::From(VeskPalette::Black));
  Kill(*victim, playerId);
  return victim;
}

// Unlike magic, a tower throws the body in the victim's own colour and raises its hate factor for
// the victim's side.
ModelHead_LevelUnit* ModelBody_Level::KillNearestUnit(Building& building, float radius) {
  Unit* victim = FindNearestEnemy(building.position, building.playerID, radius);
  if (!victim) return nullptr;
  ThrowBody(*victim, building.position, radius, Color32Values[victim->army.playerID]);
  building.hateFactor[victim->army.playerID] += 1;
  Kill(*victim, building.playerID);
  return victim;
}

// Compares squared distances, which needs no root. The limit shrinks with each nearer unit; a unit
// exactly at the radius is out of reach, and of two equally near units the first in the list wins.
ModelHead_LevelUnit* ModelBody_Level::FindNearestEnemy(Vec2 position, int playerId, float radius) const {
  Unit* nearest = nullptr;
  float limit = radius * radius;
  for (Unit& unit : _units) {
    if (unit.army.playerID == playerId || unit.army.color.a < 255) continue;
    const Vec2 offset = unit.position - position;
    if (const float squared = glm::dot(offset, offset); squared < limit) {
      limit = squared;
      nearest = &unit;
    }
  }
  return nearest;
}

// The nearer the victim stood to the strike, the farther it flies.
void ModelBody_Level::ThrowBody(const Unit& victim, Vec2 from, float radius, Color32 color) {
  const Vec2 offset = victim.position - from;
  const float squared = glm::dot(offset, offset);
  // With a radius of 150, the top speed falls from 112.5 at the centre to 37.5 at the edge.
  // Because the distance is squared, it is still 93.75 halfway out.
  const float topSpeed = Lerp(0.75f * radius, 0.25f * radius, squared / (radius * radius));

  auto body = std::make_unique<ModelHead_LevelDecor>(*this);
  body->isParticle = true;
  body->layer = victim.layer;
  body->spriteBody = victim.spriteBody;
  body->startPosition = body->position = victim.position;
  body->playerColor = body->color = color;
  // Points away from the strike, at a random speed between half the top speed and all of it.
  const Vec2 blow = Normalized(offset) * VeskMath::RandomRange(topSpeed / 2, topSpeed);
  body->startVelocity = blow + ModelHead_LevelDecor::kThrowLift;
  AddDecor(std::move(body));
}

// Takes the unit off its army's count, removes it, and books one loss for its side against the
// killer.
void ModelBody_Level::Kill(Unit& victim, int killerID) {
  --victim.army.population;
  RemoveUnit(victim, Unit::CauseDeath::OnCrusade);
  UpdateStatsUnits_Crusade(victim, victim.army.playerID, killerID, 1);
}

}  // namespace Kelvane::Zelt
