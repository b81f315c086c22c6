/*
 * Checks the maths helpers against numbers worked out by hand and against each other: seeded
 * draws, noise, angles, chords and the points of shapes. Angle is tested as the inverse of Rotate,
 * and both chord functions run over the same table, one with a circle and one with an ellipse of
 * equal axes.
 */
#include <set>

#include <gmock/gmock.h>

#include "framework/util/VeskMath.h"
#include "platform/core/Random.h"

namespace Kelvane {
namespace {

using testing::ElementsAre;

MATCHER_P2(IsAt, x, y, "") { return glm::distance(arg, Vec2(x, y)) < 1e-4f; }

TEST(VeskMath, DrawsCoverTheirRangeAndRepeatWithTheSeed) {
  const auto draws = [] {
    Random::Seed(7);
    std::vector<int> values(200);
    for (int& value : values) value = VeskMath::RandomRange(-2, 3);
    return values;
  };
  const std::vector<int> values = draws();
  // The set sorts and drops repeats, so this shows that the upper end, 3, is left out.
  EXPECT_THAT(std::set(values.begin(), values.end()), ElementsAre(-2, -1, 0, 1, 2));
  EXPECT_EQ(draws(), values);
  EXPECT_EQ(VeskMath::RandomValue(0), 0);
  EXPECT_THROW(VeskMath::RandomValue(-1), std::invalid_argument);
  EXPECT_NEAR(VeskMath::RandomRange(10.0f, 11.0f), 10.5f, 0.5f);
}

TEST(VeskMath, NoiseIsFixedAndPassesThroughItsLatticePoints) {
  EXPECT_NEAR(VeskMath::Noise(3, 5, 7, 11), 0.3741932f, 1e-6f);
  const float at3 = VeskMath::Noise(3, 0, 0, 9);
  const float at4 = VeskMath::Noise(4, 0, 0, 9);
  EXPECT_FLOAT_EQ(VeskMath::PerlinNoise1D(3, 0.5f, 1, 9), at3);
  EXPECT_NEAR(VeskMath::PerlinNoise1D(3.5f, 0.5f, 1, 9), (at3 + at4) / 2, 1e-6f);
  // The second octave samples at 2 * 3 = 6 with half the weight: (at3 + n6 / 2) / 1.5, which
  // equals this.
  EXPECT_FLOAT_EQ(VeskMath::PerlinNoise1D(3, 0.5f, 2, 9), (2 * at3 + VeskMath::Noise(6, 0, 0, 9)) / 3);
  EXPECT_NEAR(VeskMath::PerlinNoise2D(1, 2.5f, 0.5f, 1, 9),
              (VeskMath::Noise(1, 2, 0, 9) + VeskMath::Noise(1, 3, 0, 9)) / 4, 1e-6f);
  // The coordinates are doubled first, so 1.75 becomes 3.5, halfway between lattice points 3 and
  // 4. The mean of the two is then halved, hence the 4.
  EXPECT_NEAR(VeskMath::PerlinNoise3D(1, 2, 1.75f, 0.5f, 2, 1, 9),
              (VeskMath::Noise(2, 4, 3, 9) + VeskMath::Noise(2, 4, 4, 9)) / 4, 1e-6f);
}

TEST(VeskMath, AngleUndoesRotate) {
  for (const float degrees : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f, 345.0f}) {
    EXPECT_NEAR(VeskMath::Angle(VeskMath::Rotate({3, 0}, degrees), {1, 0}), degrees, 0.01f);
  }
  EXPECT_THAT(VeskMath::Rotate({1, 0}, 90), IsAt(0, 1));
  EXPECT_EQ(VeskMath::Angle({0, 0}, {1, 0}), 0);
}

TEST(VeskMath, ChordsAreThePartOfASegmentInside) {
  const struct {
    Vec2 from, to;
    float inside;
  } cases[] = {{{-20, 0}, {20, 0}, 20}, {{-5, 0}, {5, 0}, 10},    {{0, 0}, {20, 0}, 10}, {{6, -20}, {6, 0}, 8},
               {{11, 0}, {20, 0}, 0},   {{-20, 10}, {20, 10}, 0}, {{1, 1}, {1, 1}, 0}};
  // At x = 6 the circle begins at y = -8, since 36 + 64 = 100, and the segment stops at 0, which
  // makes 8. A tangent and a segment of no length give 0.
  for (const auto& [from, to, inside] : cases) {
    EXPECT_NEAR(VeskMath::GetChordLengthAlt({0, 0}, 10, from, to), inside, 1e-4f);
    EXPECT_NEAR(VeskMath::GetChordLength({0, 0}, {10, 10}, from, to), inside, 1e-3f);
  }
  EXPECT_EQ(VeskMath::GetChordLengthAlt({0, 0}, 10, {0, 0}, {10, 0}), 0);
  // Centre (1, 1) and half axis 4 put the rim at y = -3 and y = 5, 8 apart.
  EXPECT_NEAR(VeskMath::GetChordLength({1, 1}, {10, 4}, {1, -9}, {1, 9}), 8, 1e-4f);
}

TEST(VeskMath, ShapesHaveTheirPointsInOrder) {
  EXPECT_THAT(VeskMath::GetStarPoints2D({0, 0}, {2, 1}, 4),
              ElementsAre(IsAt(0, 0), IsAt(2, 0), IsAt(0, -1), IsAt(-2, 0), IsAt(0, 1)));
  EXPECT_THAT(VeskMath::GetLinePoints({5, 0}, 4, 90, 3), ElementsAre(IsAt(5, -2), IsAt(1, 0), IsAt(5, 2)));
  std::array<Vec2, 4> band{};
  VeskMath::GetQuadPoints2D(band, {0, 0}, {5, 0}, 1, 2);
  EXPECT_THAT(band, ElementsAre(IsAt(0, -1), IsAt(0, 1), IsAt(5, 2), IsAt(5, -2)));
  EXPECT_THAT(VeskMath::SplineInterpolate({0, 0}, {1, 2}, {3, 5}, {9, 1}, 1), IsAt(3, 5));

  const Rect box{0, 0, 10, 6};
  // The results are codes: 1 inside, 0 on the rim, 2 outside. The centre is (5, 3), so (5, 6) lies
  // exactly on the rim.
  EXPECT_EQ(VeskMath::IsPointInEllipse(box, {5, 5}), 1);
  EXPECT_EQ(VeskMath::IsPointInEllipse(box, {5, 6}), 0);
  EXPECT_EQ(VeskMath::IsPointInEllipse(box, {9, 6}), 2);
}

}  // namespace
}  // namespace Kelvane
