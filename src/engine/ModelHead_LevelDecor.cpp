/*
 * Moves thrown bodies and animates the overlord, after the base update has dealt with pulse and
 * depth. A body whose time is up is removed instead of moved, and Update leaves at once.
 */
#include "engine/ModelHead_LevelDecor.h"

#include "engine/LevelFile.h"
#include "engine/ModelBody_Level.h"
#include "platform/graphics/Sprite.h"

namespace Kelvane::Zelt {
namespace {

constexpr float kGravity = 400;

}  // namespace

void LevelScenery::Parse(const Json& json) {
  const LevelRecord record(json);
  layer = record.Integer("Layer");
  position = _level.PlaceOnField(record.Point("Position"));
  spriteName = record.Text("SpriteName");
}

void ModelHead_LevelDecor::Update() {
  ModelHead_LevelObject::Update();
  if (isParticle) {
    if (lifeTimer >= lifeTime) return _level.RemoveDecor(*this);
    Fly();
  }
  if (isOverlord) AnimateOverlord();
}

void ModelHead_LevelDecor::Fly() {
  // The arc is computed from the start point, not added up step by step. With an upward speed of
  // 200, one second gives 200 - 400 / 2 = 0, back at the start height.
  position = startPosition + startVelocity * lifeTimer - Vec2(0, kGravity) * lifeTimer * lifeTimer / 2.0f;
  lifeTimer += _level.deltaTime;
}

void ModelHead_LevelDecor::AnimateOverlord() {
  _generatorEnergyTimer += _level.deltaTime;
  spriteHead = _head.Advance(_level.deltaTime, _level.spritesetOverlordHead);
  if (_overlordLevel == _level.overlordLevel) return;
  _overlordLevel = _level.overlordLevel;
  spriteBase = FrameOf(_level.spritesetOverlordBody, _overlordLevel);
}

ModelHead_LevelOverlord::ModelHead_LevelOverlord(ModelBody_Level& level, const Sprite& sprite) : LevelScenery(level) {
  spriteBody = &sprite;
  spriteName = sprite.name;
}

}  // namespace Kelvane::Zelt
