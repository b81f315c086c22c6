// The base of everything in a battle: its place, tint and sprites, its two updates, and its quads.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Kelvane {
struct Sprite;
}

namespace Kelvane::Zelt {

class ModelBody_Level;

/// Animation frames or level pictures, owned by an atlas that the level holds.
using SpriteSet = std::vector<const Sprite*>;

/// The frame with this index, or none where the art has none: such an object is simply not drawn.
inline const Sprite* FrameOf(const SpriteSet& set, int index) {
  return static_cast<size_t>(index) < set.size() ? set[static_cast<size_t>(index)] : nullptr;
}

class ModelHead_LevelObject {
 public:
  static constexpr int maxDepth = 800;

  explicit ModelHead_LevelObject(ModelBody_Level& level) : _level(level) {}
  ModelHead_LevelObject(const ModelHead_LevelObject&) = delete;
  ModelHead_LevelObject& operator=(const ModelHead_LevelObject&) = delete;
  virtual ~ModelHead_LevelObject() = default;

  /// Every engine step: motion and animation.
  virtual void Update();
  /// Every half-second tick: the slow state.
  virtual void SyncUpdate() {}

  // Each appends one quad to the caller's mesh channels and counts it in `offset`, or nothing without its sprite.

  /// `uv2` receives each vertex's place on the field texture.
  virtual void AppendGeometryBase(std::vector<Vec3>& vertices, std::vector<Vec2>& uv, std::vector<Vec2>& uv2,
                                  std::vector<Color32>& colors, std::vector<int>& triangles, int& offset,
                                  float ppuFactor, Vec2 uv2Factor);
  virtual void AppendGeometryBody(std::vector<Vec3>& vertices, std::vector<Vec2>& uv, std::vector<Color32>& colors,
                                  std::vector<int>& triangles, int& offset, float ppuFactor);
  virtual void AppendGeometryHead(std::vector<Vec3>& vertices, std::vector<Vec2>& uv, std::vector<Color32>& colors,
                                  std::vector<int>& triangles, int& offset, float ppuFactor);

  Vec2 position{0, 0};  ///< World units, y up.
  Vec2 basePosition{0, 0};
  Vec2 bodyPosition{0, 0};
  Vec2 headPosition{0, 0};
  Vec2 size{1, 1};
  Color32 color{255, 255, 255, 255};
  int layer = 0;  ///< Which of the battlefield's mesh layers draw it.
  int depth = 0;  ///< Drawing order: lower on the field is deeper and drawn later.
  const Sprite* spriteBase = nullptr;
  const Sprite* spriteBody = nullptr;
  const Sprite* spriteHead = nullptr;
  float clickScale = 0;  ///< The fading pulse of a tap: base and body are drawn 1 + clickScale times their size.

 protected:
  ModelBody_Level& _level;

 private:
  template <typename T>
  friend class ObjectList;

  bool _removed = false;
};

/// The clock of a looping head animation, as generators and the overlord have.
class HeadAnimation {
 public:
  /// Advances by `seconds` and returns the frame to show; none when there are no frames.
  const Sprite* Advance(float seconds, const SpriteSet& frames);

 private:
  float _generatorFrameTimer = 0;
  int _generatorFrameCount = 0;
  int _generatorFrameNumber = 0;
};

}  // namespace Kelvane::Zelt
