// What is drawn on the battlefield but takes no part in the battle: ground decors, the overlord, falling bodies.
#pragma once

#include <string>

#include "engine/ModelHead_LevelObject.h"

namespace Kelvane {
class Json;
}

namespace Kelvane::Zelt {

/// What decors and the stand-alone overlord have in common.
class LevelScenery : public ModelHead_LevelObject {
 public:
  explicit LevelScenery(ModelBody_Level& level) : ModelHead_LevelObject(level) { layer = 1; }

  /// Reads "Layer", "Position" and "SpriteName". Throws LevelError when one is missing or unfit.
  void Parse(const Json& json);

  std::string spriteName;
  Color32 playerColor{255, 255, 255, 255};  ///< For the effects that the scene starts for this object.
  Vec2 startPosition{0, 0};
  Vec2 startVelocity{0, 0};
};

class ModelHead_LevelDecor final : public LevelScenery {
 public:
  /// The upward push that every thrown body gets on top of the blow.
  static constexpr Vec2 kThrowLift{0, 200};

  using LevelScenery::LevelScenery;

  void Update() override;

  bool isOverlord = false;
  bool isParticle = false;  ///< A killed unit, thrown from startPosition and removed after lifeTime.
  float lifeTime = 1;
  float lifeTimer = 0;

 private:
  void Fly();
  void AnimateOverlord();

  HeadAnimation _head;
  float _generatorEnergyTimer = 0;
  int _overlordLevel = 0;
};

/// An overlord that shows one fixed sprite.
class ModelHead_LevelOverlord final : public LevelScenery {
 public:
  using LevelScenery::LevelScenery;
  ModelHead_LevelOverlord(ModelBody_Level& level, const Sprite& sprite);
};

}  // namespace Kelvane::Zelt
