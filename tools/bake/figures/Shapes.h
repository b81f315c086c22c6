// The primitive shapes that models are assembled from.
#pragma once

#include <span>
#include <vector>

#include "bake/figures/Figure.h"

namespace Kelvane::Bake::Figures::Shapes {

/// Stands on the origin. `top` scales the upper face in x and z.
Shape Box(glm::vec3 size, float bevel, glm::vec2 top);

/// Centred on the origin.
Shape Ball(glm::vec3 radii);

/// A ball with flat facets struck off it.
Shape Rock(glm::vec3 radii, float seed);

struct Turning {
  float bevel = 0;
  int sides = 0;  ///< 0 is round.
  bool smooth = false;
};
/// Turns a profile of (radius, height) points, listed from the bottom up, around the y axis.
Shape Lathe(std::vector<glm::vec2> profile, const Turning& turning);

/// A smooth curve through (x, y, z, radius) points, as many short straight steps.
std::vector<glm::vec4> Curve(std::span<const glm::vec4> points);

/// A round-ended tube along a curve.
Shape Tube(std::span<const glm::vec4> curve);

/// An outline in the xy plane, given a thickness. A bevel wider than half the thickness grinds it to a blade.
/// `smooth` rounds every corner whose point is not given twice.
Shape Plate(std::vector<glm::vec2> outline, float thickness, float bevel, bool smooth);

/// How a piece of cloth hangs from its upper edge.
struct Hang {
  float length = 1;
  float folds = 0;
  float foldDepth = 0;
  float wave = 0;
  float wavePhase = 0;  ///< One loop of the ripple for each whole number.
  float ragged = 0;     ///< The depth of the tatters in the hem.
  float tail = 0;       ///< The depth of a notch in the hem; negative gives a point.
};
Shape Flag(float width, const Hang& hang);

/// Cloth around the y axis, covering `arc` degrees centred on the back.
Shape Drape(float upperRadius, float lowerRadius, float arc, const Hang& hang);

/// Pushes the surface in and out by up to `depth`, in lumps about `size` across.
void Roughen(Shape& shape, float depth, float size, float seed);

}  // namespace Kelvane::Bake::Figures::Shapes
