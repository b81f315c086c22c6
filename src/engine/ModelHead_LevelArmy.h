// An army on the march: the squads it releases from its home, and their units.
#pragma once

#include <memory>
#include <vector>

#include "engine/ModelHead_LevelObject.h"

namespace Kelvane::Zelt {

class ModelHead_LevelArmy;
class ModelHead_LevelBuilding;
class ModelHead_LevelNode;
struct LevelRoute;

/// Up to five units that walk a route together, node by node.
class ModelHead_LevelSquad {
 public:
  ModelHead_LevelSquad(ModelHead_LevelArmy& army, const LevelRoute& route, int size);

  /// Walks on for one engine step.
  void Update();
  /// Arrives at the next node: turns onto the following segment or sets `goal`.
  void PointUpdate();
  /// Where the unit with this place in the formation stands now.
  Vec2 GetFormationPos(int ID) const;

  const ModelHead_LevelNode* currentNode = nullptr;  ///< The node last reached.
  const ModelHead_LevelNode* nextNode = nullptr;
  const std::vector<Vec2>* currentFormation = nullptr;
  const std::vector<Vec2>* nextFormation = nullptr;
  Vec2 position{0, 0};
  Vec2 currentDirection{0, 0};
  float doneRouteLength = 0;
  float routeLength = 0;
  float doneCurrentLength = 0;
  float currentLength = 0;
  float currentAngle = 0;
  float nextAngle = 0;     ///< Within 180 degrees of currentAngle.
  float transparency = 0;  ///< The units' alpha, 0 to 255.
  int currentPoint = -1;   ///< The next node's index in the trajectory.
  int layer = 0;
  bool odd = false;
  bool goal = false;  ///< The units must enter the building on currentNode.

 private:
  bool IsForeign(const ModelHead_LevelNode& node) const;
  const std::vector<Vec2>& ChooseNextFormation() const;
  void Fade();
  void Turn();

  ModelHead_LevelArmy& _army;
  const LevelRoute& _route;
  // The formation's turn as an angle and as (cosine, sine), kept because it changes only near a bend.
  float _turnAngle = 0;
  Vec2 _turn{1, 0};
};

class ModelHead_LevelArmy final : public ModelHead_LevelObject {
 public:
  enum class Type { Normal, Runner, Strong };

  /// Takes half of the home's population into its reserve and releases the leader at once.
  ModelHead_LevelArmy(ModelBody_Level& level, const LevelRoute& route, float survivalRate);

  void Update() override;
  void SpawnSquad(int size, bool leader);
  void Clear() {}

  int Damage() const;
  /// How far its squads walk in the current engine step.
  float Stride() const;

  ModelHead_LevelBuilding& home;
  ModelHead_LevelBuilding& target;
  std::vector<std::unique_ptr<ModelHead_LevelSquad>> listOfSquads;
  const SpriteSet& spritesetNormal;
  const SpriteSet& spritesetLeader;
  Type type;
  int playerID;
  int reserved;        ///< Units still waiting in the home.
  int population = 0;  ///< Units released and not killed, the arrived ones included.
  int reached = 0;     ///< Units that have entered a building.
  float speed = 0;     ///< World units a second.
  float power = 0;     ///< Damage of one unit's hit.
  float armor = 0;     ///< Multiplies the charge that a tower spends on one kill.
  float survivalRate;  ///< The share expected to get past the towers.
  float factorSpawn;
  float timerSpawn;

 private:
  void TakeStrengthFromHome();
  void ReleaseReserve();

  const LevelRoute& _route;
};

class ModelHead_LevelUnit final : public ModelHead_LevelObject {
 public:
  enum class CauseDeath {
    OnCapture,  ///< It entered a building.
    OnCrusade,  ///< It was killed on the way.
  };

  /// Facing 0 looks up the screen; the index grows counter-clockwise.
  static constexpr int kFacings = 16;
  /// Frames of the walk cycle in each facing.
  static constexpr int frames = 8;

  ModelHead_LevelUnit(ModelBody_Level& level, ModelHead_LevelArmy& army, ModelHead_LevelSquad& squad, int ID,
                      bool leader);

  void Update() override;

  ModelHead_LevelArmy& army;
  ModelHead_LevelSquad& squad;
  int ID;  ///< Its place in the formation.
  float turnDelay = 0.1f;
  float seqTimer = 0;
  int seqDelta = 0;  ///< The direction of the turn: -1, 0 or 1.
  Vec2 prevPosition{0, 0};
  const SpriteSet& spritesetObject;
  int currFrame = 0;
  int baseFrame;
  int currAngle = 0;  ///< The facing shown.
  int nextAngle = 0;  ///< The facing wanted.

 private:
  void EnterGoal();
  void TurnTowardMotion();
};

}  // namespace Kelvane::Zelt
