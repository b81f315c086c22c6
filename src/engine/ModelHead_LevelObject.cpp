/*
 * Fades the tap pulse, derives the drawing depth from the position, and writes an object's sprites
 * as quads into mesh lists that the caller owns. The base, body and head methods share one writer
 * and add nothing when their sprite is null. Depth is taken inside Update, so a move made after it
 * shows in the depth one step later.
 */
#include "engine/ModelHead_LevelObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/Sprite.h"

namespace Kelvane::Zelt {
namespace {

constexpr float kPulseDecay = 0.9f;
constexpr float kHeadHeight = 42;
constexpr float kHeadFramesPerSecond = 24;
constexpr int kQuadVertices = 4;

struct QuadWriter {
  std::vector<Vec3>& vertices;
  std::vector<Vec2>& uv;
  std::vector<Color32>& colors;
  std::vector<int>& triangles;
  int& offset;
  float ppuFactor;

  void Append(const Sprite& sprite, Vec2 origin, float scale, Color32 color) const {
    for (int corner = 0; corner < kQuadVertices; ++corner) {
      vertices.emplace_back(sprite.vertices[corner] * ppuFactor * scale + origin, 0.0f);
      uv.push_back(sprite.uv[corner]);
      colors.push_back(color);
    }
    // The offset counts quads, not vertices: at offset 3 the new indices start at 12. It must
    // agree with the vertices already in the list, or the triangles would join the wrong corners.
    for (const int index : Sprite::kTriangles) triangles.push_back(index + kQuadVertices * offset);
    ++offset;
  }
};

}  // namespace

void ModelHead_LevelObject::Update() {
  // Left alone, the decay would settle on a denormal number and slow every later multiplication.
  clickScale = std::abs(clickScale) > std::numeric_limits<float>::min() ? clickScale * kPulseDecay : 0;
  constexpr int kMiddle = maxDepth / 2;
  // The clamp keeps y within -399 to 400, so depth stays within 0 to 799, below maxDepth. A y of
  // 100 gives 300.
  depth = kMiddle - std::clamp(ToInt(position.y), 1 - kMiddle, kMiddle);
}

void ModelHead_LevelObject::AppendGeometryBase(std::vector<Vec3>& vertices, std::vector<Vec2>& uv,
                                               std::vector<Vec2>& uv2, std::vector<Color32>& colors,
                                               std::vector<int>& triangles, int& offset, float ppuFactor,
                                               Vec2 uv2Factor) {
  if (!spriteBase) return;
  QuadWriter{vertices, uv, colors, triangles, offset, ppuFactor}.Append(*spriteBase, position, 1 + clickScale, color);
  // Append has just added this quad, so the last four vertices are its own. Adding 0.5 puts the
  // field's origin in the middle of the texture.
  for (auto vertex = vertices.end() - kQuadVertices; vertex != vertices.end(); ++vertex) {
    uv2.push_back(Vec2(*vertex) * uv2Factor + 0.5f);
  }
}

void ModelHead_LevelObject::AppendGeometryBody(std::vector<Vec3>& vertices, std::vector<Vec2>& uv,
                                               std::vector<Color32>& colors, std::vector<int>& triangles, int& offset,
                                               float ppuFactor) {
  if (!spriteBody) return;
  QuadWriter{vertices, uv, colors, triangles, offset, ppuFactor}.Append(*spriteBody, position, 1 + clickScale, color);
}

void ModelHead_LevelObject::AppendGeometryHead(std::vector<Vec3>& vertices, std::vector<Vec2>& uv,
                                               std::vector<Color32>& colors, std::vector<int>& triangles, int& offset,
                                               float ppuFactor) {
  if (!spriteHead) return;
  headPosition = position + Vec2(0, kHeadHeight);
  // The scale is fixed at 1, so a tap doesn't make the head pulse.
  QuadWriter{vertices, uv, colors, triangles, offset, ppuFactor}.Append(*spriteHead, headPosition, 1, color);
}

const Sprite* HeadAnimation::Advance(float seconds, const SpriteSet& frames) {
  // The timer counts frames, not seconds: half a second adds 12, which in a set of 10 shows frame
  // 2. An empty set must leave before the remainder below, which would divide by zero.
  _generatorFrameTimer += seconds * kHeadFramesPerSecond;
  _generatorFrameCount = static_cast<int>(frames.size());
  if (_generatorFrameCount == 0) return nullptr;
  _generatorFrameNumber = ToInt(_generatorFrameTimer) % _generatorFrameCount;
  return FrameOf(frames, _generatorFrameNumber);
}

}  // namespace Kelvane::Zelt
