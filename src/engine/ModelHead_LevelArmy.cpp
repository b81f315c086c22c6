/*
 * Marches armies from home to target: an army pays out its reserve in squads, a squad walks the
 * route node by node, and its units follow their places in its formation. The level updates armies
 * before units, so a unit reads the position, fade and goal that its squad has set in the same
 * step. Once a squad reaches its goal, each unit hands itself to the building's Defence and is
 * removed. The army refers to its home throughout and takes its strength from it anew each step.
 * It asks to be removed when nobody is waiting or on the road.
 */
#include "engine/ModelHead_LevelArmy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Charge.h"
#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"

namespace Kelvane::Zelt {
namespace {

using FormationSet = ModelHead_LevelNode::FormationSet;

constexpr float kOpaque = 255;
constexpr float kFadeLength = 48;
constexpr float kBendLength = 48;
constexpr float kLengthPerFrame = 3;
constexpr float kFacingDegrees = 22.5f;
constexpr int kLastFacing = ModelHead_LevelUnit::kFacings - 1;
/// By this much a facing step is quicker across the widest gap.
constexpr float kTurnHaste = 0.05f;

/// The shorter way to turn, by shown facing - wanted facing + 15.
constexpr std::array<int, 31> rotMatrix = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 0,
                                           -1, -1, -1, -1, -1, -1, -1, 1,  1, 1, 1, 1, 1, 1, 1};
/// The facing after a step, by turn + facing + 1.
constexpr std::array<int, 18> seqMatrix = {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

}  // namespace

ModelHead_LevelSquad::ModelHead_LevelSquad(ModelHead_LevelArmy& army, const LevelRoute& route, int size)
    : routeLength(route.length),
      currentPoint(static_cast<int>(route.trajectory.size()) - 1),
      odd(size % 2 != 0),
      _army(army),
      _route(route) {
  // The trajectory is stored backwards, with the home at the last index and the target at 0, so it
  // needs at least two nodes. This call must come first: it sets nextNode, and it shifts a still
  // empty nextFormation into currentFormation, which the next line then fills.
  PointUpdate();
  currentFormation = &nextNode->FormationOf(odd ? FormationSet::OutOdd : FormationSet::OutEven);
  Turn();
}

void ModelHead_LevelSquad::Update() {
  const float stride = _army.Stride();
  const float remainder = currentLength - doneCurrentLength;
  // On arrival the rest of the stride is dropped: with 2 left and a stride of 5 the squad gains 2.
  // One step thus passes one node at most.
  if (remainder < stride) {
    doneRouteLength += remainder;
    PointUpdate();
  } else {
    doneCurrentLength += stride;
    doneRouteLength += stride;
    position += currentDirection * stride;
  }
  Fade();
  Turn();
}

void ModelHead_LevelSquad::PointUpdate() {
  // Index 0 is the target: the route is done, and the units enter whoever owns the building.
  if (currentPoint <= 0) {
    currentNode = _route.trajectory.front();
    goal = true;
    return;
  }
  const auto point = static_cast<size_t>(currentPoint);
  currentNode = _route.trajectory[point];
  nextNode = _route.trajectory[point - 1];
  layer = currentNode->layer;
  currentAngle = _route.angles[point];
  nextAngle = _route.angles[point - 1];
  // Keeps the blend in Turn on the short way round: from 350 to 10 the next angle becomes 370, a
  // turn of 20 and not of 340.
  if (currentAngle - nextAngle > 180) nextAngle += 360;
  if (currentAngle - nextAngle < -180) nextAngle -= 360;

  // A building on the way that has changed hands is attacked, whatever the order was.
  if (IsForeign(*currentNode)) {
    goal = true;
    return;
  }
  // The old goal shape becomes the new start, so the formation does not jump at a node.
  // ChooseNextFormation must run before currentPoint is lowered, because it takes the value 1 to
  // mean that the target is next.
  currentFormation = nextFormation;
  nextFormation = &ChooseNextFormation();
  position = currentNode->position;
  currentDirection = _route.directions[point];
  currentLength = _route.lengths[point];
  doneCurrentLength = 0;
  --currentPoint;
}

// Blends the two formations by the share of the segment walked, then rotates the offset: with
// `_turn` at (0, 1) an offset of (2, 0) becomes (0, 2). currentLength must not be zero.
Vec2 ModelHead_LevelSquad::GetFormationPos(int ID) const {
  const auto place = static_cast<size_t>(ID);
  const Vec2 offset = Lerp((*currentFormation)[place], (*nextFormation)[place], doneCurrentLength / currentLength);
  return position + Vec2(_turn.x * offset.x - _turn.y * offset.y, _turn.y * offset.x + _turn.x * offset.y);
}

bool ModelHead_LevelSquad::IsForeign(const ModelHead_LevelNode& node) const {
  return node.building && node.building->playerID != _army.playerID;
}

const std::vector<Vec2>& ModelHead_LevelSquad::ChooseNextFormation() const {
  if (!nextNode->building) return nextNode->FormationOf(odd ? FormationSet::GoOdd : FormationSet::GoEven);
  // A squad enters a foreign building or the target itself; it walks round its own side's
  // buildings on the way.
  const bool enters = IsForeign(*nextNode) || currentPoint == 1;
  if (enters) return nextNode->FormationOf(odd ? FormationSet::InOdd : FormationSet::InEven);
  return nextNode->FormationOf(odd ? FormationSet::RoundOdd : FormationSet::RoundEven);
}

// After 12 of the 48 units at the start the alpha is 63.75. The end of the route is tested last
// and wins where a short route makes both fades overlap. The clamp also catches a route overrun by
// rounding.
void ModelHead_LevelSquad::Fade() {
  const float ahead = routeLength - doneRouteLength;
  transparency = kOpaque;
  if (doneRouteLength < kFadeLength) transparency = doneRouteLength / kFadeLength * kOpaque;
  if (ahead < kFadeLength) transparency = ahead / kFadeLength * kOpaque;
  transparency = std::clamp(transparency, 0.0f, static_cast<float>(_army.color.a));
}

void ModelHead_LevelSquad::Turn() {
  const float bend = std::min(currentLength, kBendLength);
  const float remainder = currentLength - doneCurrentLength;
  // Turns within the last 48 units of a segment, or all along a shorter one. With 12 of 48 left,
  // the heading is three quarters of the way to the next angle.
  const float heading = bend > remainder ? Lerp(currentAngle, nextAngle, 1 - remainder / bend) : currentAngle;
  const float angle = heading - 90;
  if (angle == _turnAngle) return;
  _turnAngle = angle;
  _turn = VeskMath::Rotate({1, 0}, angle);
}

ModelHead_LevelArmy::ModelHead_LevelArmy(ModelBody_Level& level, const LevelRoute& route, float survivalRate)
    : ModelHead_LevelObject(level),
      home(route.Home()),
      target(route.Target()),
      spritesetNormal(*home.spritesetUnitNormal),
      spritesetLeader(*home.spritesetUnitLeader),
      type(home.curArmyType()),
      playerID(home.playerID),
      reserved(home.GetArmyUnits()),
      survivalRate(survivalRate),
      factorSpawn(home.curArmySpeed()),
      timerSpawn(level.timeSpawn),
      _route(route) {
  position = home.position;
  // Speed, armor and power start at 0, so they are taken over before the first squad exists.
  TakeStrengthFromHome();
  target.stupFactor[playerID] += static_cast<float>(reserved);
  // GetArmyUnits has already taken these units out of CurrentPopulation. Booked as reserve they
  // still defend the home until they leave.
  home.ReservePopulation += static_cast<float>(reserved);
  SpawnSquad(1, true);
}

void ModelHead_LevelArmy::Update() {
  ModelHead_LevelObject::Update();
  TakeStrengthFromHome();
  // A faster army also releases its squads faster. The factor is fixed at the start, unlike
  // `speed`.
  timerSpawn -= _level.deltaTime * factorSpawn;
  while (timerSpawn < 0 && reserved >= 1) {
    timerSpawn += _level.timeSpawn;
    ReleaseReserve();
  }
  // With nobody left to release, the turns still due pass at once.
  timerSpawn = RepayWholeCosts(timerSpawn, _level.timeSpawn);
  for (const auto& squad : listOfSquads) squad->Update();
  // `population` keeps the arrived units, so those on the road are population - reached.
  if (reserved + population - reached < 1) _level.RemoveArmy(*this);
}

void ModelHead_LevelArmy::SpawnSquad(int size, bool leader) {
  // Squads live on the heap, so the references held by their units stay valid while listOfSquads
  // grows.
  auto squad = std::make_unique<ModelHead_LevelSquad>(*this, _route, size);
  for (int place = 0; place < size; ++place) {
    _level.AddUnit(std::make_unique<ModelHead_LevelUnit>(_level, *this, *squad, place, leader && size == 1));
  }
  listOfSquads.push_back(std::move(squad));
  reserved -= size;
  population += size;
  // Units that have left no longer defend the home.
  home.ReservePopulation -= static_cast<float>(size);
}

int ModelHead_LevelArmy::Damage() const { return ToInt(std::ceil(power * static_cast<float>(population))); }

float ModelHead_LevelArmy::Stride() const { return speed * _level.deltaTime; }

// Whoever owns the home now: an army whose home has fallen marches on with the captor's skills.
void ModelHead_LevelArmy::TakeStrengthFromHome() {
  speed = home.curArmySpeed() * _level.BaseSpeedArmy;
  armor = home.curArmyArmor();
  power = home.curArmyPower();
}

void ModelHead_LevelArmy::ReleaseReserve() {
  if (reserved < 1) return;
  // The last squad takes what is left: with unitsInFormation at 5, a reserve of 7 leaves as 5 and
  // 2.
  if (home.playerID == playerID) return SpawnSquad(std::min(_level.unitsInFormation, reserved), false);
  // Those who had not left were lost with their home.
  reserved = 0;
  home.ReservePopulation = 0;
}

ModelHead_LevelUnit::ModelHead_LevelUnit(ModelBody_Level& level, ModelHead_LevelArmy& army, ModelHead_LevelSquad& squad,
                                         int ID, bool leader)
    : ModelHead_LevelObject(level),
      army(army),
      squad(squad),
      ID(ID),
      spritesetObject(leader ? army.spritesetLeader : army.spritesetNormal),
      baseFrame(VeskMath::RandomValue(frames)) {
  spriteBody = FrameOf(spritesetObject, baseFrame);
  position = prevPosition = squad.GetFormationPos(ID);
}

void ModelHead_LevelUnit::Update() {
  ModelHead_LevelObject::Update();
  if (squad.goal) return EnterGoal();

  layer = squad.layer;
  prevPosition = position;
  position = squad.GetFormationPos(ID);
  TurnTowardMotion();

  color = _level.Color32Values[army.playerID];
  color.a = static_cast<uint8_t>(squad.transparency);
  // The walk follows the distance covered, not time, so the steps match the speed. `baseFrame`
  // keeps the units out of step: from 6, after 10 world units, the frame is (6 + 3) % 8 = 1.
  const int walkFrame = (baseFrame + ToInt(squad.doneRouteLength / kLengthPerFrame) % frames) % frames;
  currFrame = walkFrame + frames * currAngle;
  spriteBody = FrameOf(spritesetObject, currFrame);
}

void ModelHead_LevelUnit::EnterGoal() {
  // The count must rise here, or the army would wait for this unit forever. Both ways to set
  // `goal` leave currentNode on the node whose building is entered.
  ++army.reached;
  squad.currentNode->building->Defence(*this);
  _level.RemoveUnit(*this, CauseDeath::OnCapture);
}

void ModelHead_LevelUnit::TurnTowardMotion() {
  const float heading = VeskMath::Angle(position - prevPosition, {0, 1});
  // Half a step is added so that each facing is centred on its angle: 355 degrees gives 16, which
  // wraps to 0.
  nextAngle = ToInt((heading + kFacingDegrees / 2) / kFacingDegrees) % kFacings;
  const int gap = currAngle - nextAngle;
  // The offset of 15 makes the index non-negative. Shown 1 and wanted 15 give index 1 and a turn
  // of -1, so the unit goes 1, 0, 15 instead of taking 14 steps the other way.
  seqDelta = rotMatrix[gap + kLastFacing];
  if (seqDelta == 0) {
    seqTimer = 0;
    return;
  }
  seqTimer += _level.deltaTime;
  // A gap of 3 takes 0.1 - 3 / 15 * 0.05 = 0.09 seconds a step.
  const float stepTime = turnDelay - static_cast<float>(std::abs(gap)) / kLastFacing * kTurnHaste;
  while (seqTimer > stepTime) {
    seqTimer -= stepTime;
    currAngle = seqMatrix[seqDelta + currAngle + 1];
  }
}

}  // namespace Kelvane::Zelt
