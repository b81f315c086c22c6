/*
 * Random draws share one process-wide source behind a mutex; the noise and geometry functions keep
 * no state and depend on their arguments alone. Noise is built in layers: lattice points are
 * hashed, cosine blends join neighbouring hashes, and the Perlin functions add such curves at
 * doubling frequencies. Both chord functions use one line-and-circle solver and clip its result to
 * the segment in their own way.
 */
#include "framework/util/VeskMath.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/core/Immortal.h"
#include "platform/core/Random.h"

namespace Kelvane {
namespace {

constexpr float kNegligible = 1e-10f;

struct SharedSource {
  RandomSource random{"VeskMath"};
  std::mutex synlock;
};

template <typename Operation>
auto Draw(Operation operation) {
  // The lock covers exactly one operation. The mutex is not recursive, so an operation must not
  // call Draw again.
  auto& source = Immortal<SharedSource>();
  const std::lock_guard lock(source.synlock);
  return operation(source.random);
}

float DrawFraction() {
  return Draw([](RandomSource& random) { return static_cast<float>(random.Fraction()); });
}

/// A coordinate as its lattice cell and the way across it.
struct Cell {
  // low must stay declared before fraction, whose initialiser reads it. 2.25 gives the cell 2 and
  // the fraction 0.25.
  explicit Cell(float coordinate) : low(ToInt<uint32_t>(coordinate)), fraction(coordinate - static_cast<float>(low)) {}

  uint32_t low;
  uint32_t high = low + 1;
  float fraction;
};

float NoiseOnPlane(const Cell& x, const Cell& y, uint32_t z, uint32_t seed) {
  return VeskMath::CosineInterpolate2D(VeskMath::Noise(x.low, y.low, z, seed), VeskMath::Noise(x.high, y.low, z, seed),
                                       VeskMath::Noise(x.low, y.high, z, seed),
                                       VeskMath::Noise(x.high, y.high, z, seed), x.fraction, y.fraction);
}

/// The sum of smooth^k * sample(2^(k-1)) over the octaves k.
template <typename Sample>
float SumOctaves(float smooth, uint32_t octaves, Sample sample) {
  float sum = 0;
  float weight = 1;
  float frequency = 1;
  for (uint32_t octave = 0; octave < octaves; ++octave) {
    // The weight is multiplied before its first use: with smooth 0.5, three octaves weigh 0.5,
    // 0.25 and 0.125 at the frequencies 1, 2 and 4.
    weight *= smooth;
    sum += weight * sample(frequency);
    frequency *= 2;
  }
  return sum;
}

/// Where the line p + d * t enters and leaves a circle around the origin.
struct Crossing {
  float enter = 0;
  float leave = 0;
};

/// The same t twice when the line misses or only touches the circle.
Crossing CrossCircle(Vec2 p, Vec2 d, float radius) {
  const float a = glm::dot(d, d);
  const float b = glm::dot(p, d);
  const float c = glm::dot(p, p) - radius * radius;
  // b is half the linear term of the quadratic in t, so the usual factors 2 and 4 drop out. For p
  // (-2, 0), d (4, 0) and radius 1, a is 16, b -8, c 3 and the discriminant 16: enter is 0.25,
  // leave 0.75.
  const float discriminant = b * b - a * c;
  if (a < kNegligible || discriminant < kNegligible) return {};
  const float root = std::sqrt(discriminant);
  return {(-b - root) / a, (root - b) / a};
}

}  // namespace

int VeskMath::RandomValue(int max) { return RandomRange(0, max); }

float VeskMath::RandomValue(float mul) { return DrawFraction() * mul; }

int VeskMath::RandomRange(int min, int max) {
  if (max < min) throw std::invalid_argument("VeskMath: a random range ends before it begins");
  return Draw([=](RandomSource& random) { return random.Range(min, max); });
}

float VeskMath::RandomRange(float min, float max) { return (max - min) * DrawFraction() + min; }

float VeskMath::Noise(uint32_t ix, uint32_t iy, uint32_t iz, uint32_t seed) {
  // Unsigned overflow wraps by definition, so the hash is repeatable. Changing a constant here
  // changes the noise curves.
  const uint32_t n = (ix * ix * 32768 + 1234) ^ (iy * iy * 1024 + 7654321) ^ (iz * iz * 32 + 11317119) ^
                     (seed * seed * 1048576 + 5820229);
  return static_cast<float>(n * n * n) * 0x1p-32f;
}

float VeskMath::CosineInterpolate1D(float fa, float fb, float fx) {
  // f runs from 0 to 1 and is flat at both ends, so neighbouring cells join without a kink. fx
  // 0.25 gives about 0.146.
  const float f = 0.5f - std::cos(fx * kPi) * 0.5f;
  return f * fb + (1 - f) * fa;
}

float VeskMath::CosineInterpolate2D(float fa, float fb, float fc, float fd, float fx, float fy) {
  return CosineInterpolate1D(CosineInterpolate1D(fa, fb, fx), CosineInterpolate1D(fc, fd, fx), fy);
}

float VeskMath::CosineInterpolate3D(float fa, float fb, float fc, float fd, float fe, float ff, float fg, float fh,
                                    float fx, float fy, float fz) {
  return CosineInterpolate1D(CosineInterpolate2D(fa, fb, fc, fd, fx, fy), CosineInterpolate2D(fe, ff, fg, fh, fx, fy),
                             fz);
}

float VeskMath::InterpolatedNoise1D(float dx, uint32_t seed, uint32_t /*frequency*/) {
  const Cell x(dx);
  return CosineInterpolate1D(Noise(x.low, 0, 0, seed), Noise(x.high, 0, 0, seed), x.fraction);
}

float VeskMath::InterpolatedNoise2D(float dx, float dy, uint32_t seed, uint32_t /*frequency*/) {
  return NoiseOnPlane(Cell(dx), Cell(dy), 0, seed);
}

float VeskMath::InterpolatedNoise3D(float dx, float dy, float dz, uint32_t seed, uint32_t /*frequency*/) {
  const Cell x(dx), y(dy), z(dz);
  return CosineInterpolate1D(NoiseOnPlane(x, y, z.low, seed), NoiseOnPlane(x, y, z.high, seed), z.fraction);
}

float VeskMath::PerlinNoise1D(float dx, float smooth, uint32_t octaves, uint32_t seed) {
  const float sum = SumOctaves(smooth, octaves, [=](float f) { return InterpolatedNoise1D(dx * f, seed); });
  // The divisor is the total of the weights, such as 0.75 for smooth 0.5 and two octaves. It must
  // not be zero.
  return sum / SumOctaves(smooth, octaves, [](float) { return 1.0f; });
}

float VeskMath::PerlinNoise2D(float dx, float dy, float smooth, uint32_t scale, uint32_t seed) {
  return SumOctaves(smooth, scale, [=](float f) { return InterpolatedNoise2D(dx * f, dy * f, seed); });
}

float VeskMath::PerlinNoise3D(float dx, float dy, float dz, float smooth, float scale, uint32_t octave, uint32_t seed) {
  return SumOctaves(smooth, octave,
                    [=](float f) { return InterpolatedNoise3D(f * dx * scale, f * dy * scale, f * dz * scale, seed); });
}

Vec2 VeskMath::Rotate(Vec2 vec, float deg) {
  const float c = std::cos(deg * kDegreesToRadians);
  const float s = std::sin(deg * kDegreesToRadians);
  return {c * vec.x - s * vec.y, s * vec.x + c * vec.y};
}

float VeskMath::Angle(Vec2 pos1, Vec2 pos2) {
  const float lengths = std::sqrt(glm::dot(pos1, pos1) * glm::dot(pos2, pos2));
  if (lengths == 0) return 0;
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
  const float angle = std::acos(std::clamp(glm::dot(pos1, pos2) / lengths, -1.0f, 1.0f)) * kRadiansToDegrees;
  // A positive cross product puts pos2 counter-clockwise of pos1, so the clockwise way is the rest
  // of the turn: (1, 0) to (0, 1) gives 270.
  return pos1.x * pos2.y - pos1.y * pos2.x > 0 ? 360 - angle : angle;
}

float VeskMath::GetChordLengthAlt(Vec2 p0, float r, Vec2 p1, Vec2 p2) {
  const Vec2 d = p2 - p1;
  const auto [enter, leave] = CrossCircle(p1 - p0, d, r);
  // CrossCircle reports a miss as 0 and 0, so this test catches that too.
  const bool endsOnRim = enter == 0 || enter == 1 || leave == 0 || leave == 1;
  if (endsOnRim || enter > 1 || leave < 0) return 0;
  // An end inside the circle replaces the crossing that lies beyond it.
  return glm::distance(enter < 0 ? p1 : p1 + d * enter, leave > 1 ? p2 : p1 + d * leave);
}

float VeskMath::GetChordLength(Vec2 c1, Vec2 r, Vec2 p1, Vec2 p2) {
  // Scaling the ellipse to a unit circle keeps the proportions along the segment.
  const auto [enter, leave] = CrossCircle((p1 - c1) / r, (p2 - p1) / r, 1);
  // Clamping drops what lies beyond the ends. From (-4, 0) to (4, 0) with radii (2, 1) around the
  // origin, the part from 0.25 to 0.75 is inside: 0.5 * 8 = 4.
  return (Clamp01(leave) - Clamp01(enter)) * glm::distance(p1, p2);
}

Vec2 VeskMath::SplineInterpolate(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  // The tangent is p2 - p0 at p1 and p3 - p1 at p2, so curves over consecutive points join without
  // a corner.
  const Vec2 a = p3 - p2 - p0 + p1;
  const Vec2 b = p0 - p1 - a;
  const Vec2 c = p2 - p0;
  return a * (t * t * t) + b * (t * t) + c * t + p1;
}

int VeskMath::IsPointInEllipse(const Rect& rect, Vec2 pt) {
  // On the rim the distances to the two foci add up to the width. Width 10 and height 6 put the
  // foci 4 from the centre, and the top point is 5 + 5 away.
  const Vec2 toFocus(std::sqrt(Sqr(rect.width / 2) - Sqr(rect.height / 2)), 0);
  const float sum = glm::distance(pt, rect.Center() - toFocus) + glm::distance(pt, rect.Center() + toFocus);
  // Comparing at four decimals gives the rim a tolerance for rounding errors.
  const auto rounded = [](float value) { return std::round(static_cast<double>(value) * 1e4); };
  if (rounded(sum) == rounded(rect.width)) return 0;
  return sum < rect.width ? 1 : 2;
}

std::vector<Vec2> VeskMath::GetLinePoints(Vec2 c, float length, float angle, int n) {
  const float step = n > 1 ? length / static_cast<float>(n - 1) : 0;
  std::vector<Vec2> points;
  // A negative n would become a huge size_t, so it is raised to 0.
  points.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    // Odd points are lifted by two steps before the turn: length 10 and n 3 give (-5, 0), (0, 10)
    // and (5, 0) around c at angle 0.
    points.push_back(Rotate({step * static_cast<float>(i) - length / 2, i % 2 == 0 ? 0 : 2 * step}, angle) + c);
  }
  return points;
}

std::vector<Vec2> VeskMath::GetStarPoints2D(Vec2 c, Vec2 r, int n) {
  if (n < 2) return {};
  std::vector<Vec2> points = {c};
  for (int i = 0; i < n; ++i) {
    const float theta = static_cast<float>(i) * 2 * kPi / static_cast<float>(n);
    points.emplace_back(c.x + std::cos(theta) * r.x, c.y - std::sin(theta) * r.y);
  }
  return points;
}

void VeskMath::GetQuadPoints2D(std::span<Vec2, 4> line, Vec2 p1, Vec2 p2, float w1, float w2) {
  const Vec2 d = Normalized(p2 - p1);
  const Vec2 left(-d.y, d.x);
  // The corners follow the outline, as a polygon needs. From (0, 0) to (4, 0) with half-widths 1
  // and 2 they are (0, -1), (0, 1), (4, 2) and (4, -2).
  line[0] = p1 - left * w1;
  line[1] = p1 + left * w1;
  line[2] = p2 + left * w2;
  line[3] = p2 - left * w2;
}

}  // namespace Kelvane
