// Small numeric operations shared by the whole game: the shared random source, smooth noise and plane geometry.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace Kelvane {

class VeskMath {
 public:
  VeskMath() = delete;

  static constexpr std::chrono::sys_seconds UnixEpoch{};

  // The shared random source. Any thread may draw; a reversed range throws std::invalid_argument.

  /// Uniform in [0, max); 0 when max is 0.
  static int RandomValue(int max);
  /// Uniform in [0, mul]: rounding to single precision can reach the upper end.
  static float RandomValue(float mul);
  /// Uniform in [min, max); min when the two are equal.
  static int RandomRange(int min, int max);
  static float RandomRange(float min, float max);

  // Noise: the same for the same arguments on every run. Coordinates start at 0; a seed selects a curve.

  /// A hash of a lattice point, in [0, 1].
  static float Noise(uint32_t ix, uint32_t iy, uint32_t iz, uint32_t seed);
  static float CosineInterpolate1D(float fa, float fb, float fx);
  static float CosineInterpolate2D(float fa, float fb, float fc, float fd, float fx, float fy);
  static float CosineInterpolate3D(float fa, float fb, float fc, float fd, float fe, float ff, float fg, float fh,
                                   float fx, float fy, float fz);
  static float InterpolatedNoise1D(float dx, uint32_t seed, uint32_t frequency = 1);
  static float InterpolatedNoise2D(float dx, float dy, uint32_t seed, uint32_t frequency = 1);
  static float InterpolatedNoise3D(float dx, float dy, float dz, uint32_t seed, uint32_t frequency = 1);
  /// The weighted mean of at least one octave, in [0, 1]. Octave k weighs smooth^k.
  static float PerlinNoise1D(float dx, float smooth, uint32_t octaves, uint32_t seed);
  /// The weighted sum (not the mean) of `scale` octaves.
  static float PerlinNoise2D(float dx, float dy, float smooth, uint32_t scale, uint32_t seed);
  /// The weighted sum (not the mean) of `octave` octaves.
  static float PerlinNoise3D(float dx, float dy, float dz, float smooth, float scale, uint32_t octave, uint32_t seed);

  // Geometry. Angles are in degrees.

  /// Turns counter-clockwise.
  static Vec2 Rotate(Vec2 vec, float deg);
  /// The clockwise angle from pos1 to pos2, 0 to 360; 0 when either is zero. Angle(d, {1, 0}) is the heading of d.
  static float Angle(Vec2 pos1, Vec2 pos2);
  static constexpr float Sqr(float a) { return a * a; }
  /// How much of the segment p1-p2 lies inside the circle around p0; 0 when an end lies exactly on the rim.
  static float GetChordLengthAlt(Vec2 p0, float r, Vec2 p1, Vec2 p2);
  /// How much of the segment p1-p2 lies inside the upright ellipse around c1 with the radii r.
  static float GetChordLength(Vec2 c1, Vec2 r, Vec2 p1, Vec2 p2);
  /// The cubic through p1 (t = 0) and p2 (t = 1).
  static Vec2 SplineInterpolate(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);
  /// For the ellipse inscribed in a rectangle at least as wide as high: 1 inside, 0 on the rim, 2 outside.
  static int IsPointInEllipse(const Rect& rect, Vec2 pt);
  /// n points of a zigzag centred on c.
  static std::vector<Vec2> GetLinePoints(Vec2 c, float length, float angle, int n);
  /// The centre, then n points clockwise around the ellipse with the radii r; none when n is below 2.
  static std::vector<Vec2> GetStarPoints2D(Vec2 c, Vec2 r, int n);
  /// The corners of the band from p1 (half-width w1) to p2 (half-width w2).
  static void GetQuadPoints2D(std::span<Vec2, 4> line, Vec2 p1, Vec2 p2, float w1, float w2);

  // Debug drawing: over this frame's picture, in world units.

  /// A disc of n wedges.
  static void DrawCircle2D(Vec2 p, float r, int n, Color color);
  /// The band of GetQuadPoints2D.
  static void DrawLine2D(Vec2 p1, Vec2 p2, float w1, float w2, Color color);
};

}  // namespace Kelvane
