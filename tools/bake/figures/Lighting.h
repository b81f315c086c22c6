// The studio that every figure stands in: a warm sun from the upper left, a cool sky and a rim light from behind.
#pragma once

#include "bake/figures/Tracer.h"

namespace Kelvane::Bake::Figures {

class Lighting {
 public:
  /// Colours are as they go to the screen. One ray says little about `openness`, so the renderer averages it over
  /// neighbouring pixels before it chooses between the two colours.
  struct Shade {
    glm::vec3 inTheOpen;
    glm::vec3 sheltered;
    float openness;
    float owner;
    float glow;
  };

  /// `turn` is the figure's turn about y, which the lights undo; `toEye` is in the figure's space.
  /// Hollows darken up to `occlusionReach` from what shelters them.
  Lighting(const Figure& figure, const Tracer& tracer, const glm::mat3& turn, glm::vec3 toEye, float occlusionReach);

  /// The numbers pick the random rays toward the sun and the sky: consecutive ones give evenly spread rays.
  Shade ShadeHit(const Tracer::Hit& hit, unsigned sunSequence, unsigned skySequence) const;

  /// How dark the ground is at a point, from 0 to 1.
  float GroundShadow(glm::vec3 point, unsigned sequence) const;

  /// Where a point's shadow falls on the ground.
  glm::vec3 ShadowOf(glm::vec3 point) const { return point - _toGroundSun * (point.y / _toGroundSun.y); }

 private:
  struct Surface;

  Surface SurfaceAt(const Tracer::Hit& hit) const;
  float Openness(glm::vec3 point, glm::vec3 normal, unsigned sequence) const;
  glm::vec3 LampLight(glm::vec3 point, glm::vec3 normal) const;
  float Highlight(const Finish& finish, glm::vec3 normal) const;
  glm::vec3 Reflection(glm::vec3 normal) const;

  const Figure& _figure;
  const Tracer& _tracer;
  std::vector<glm::mat3> _normalTransforms;
  glm::vec3 _toEye;
  glm::vec3 _toSun;
  glm::vec3 _toGroundSun;
  glm::vec3 _toRim;
  float _occlusionReach;
};

}  // namespace Kelvane::Bake::Figures
