// The colour difference that the content tests measure the game's colours with.
#include <gtest/gtest.h>

#include "tests/content/ColourDifference.h"

namespace Kelvane::Testing {
namespace {

// Pairs and differences published with the formula as its check, chosen to take every branch of the hue mean and
// hue step.
TEST(ColourDifference, AgreesWithThePublishedPairs) {
  const struct {
    Lab one, two;
    double difference;
  } cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
      {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& [one, two, difference] : cases) {
    EXPECT_NEAR(ColourDifference(one, two), difference, 5e-5) << one.L << " " << one.a << " " << one.b;
    EXPECT_NEAR(ColourDifference(two, one), difference, 5e-5) << "the other way round";
  }
}

TEST(ColourDifference, ReadsSrgbAsCielab) {
  const struct {
    Color color;
    Lab lab;
  } cases[] = {
      {{1, 1, 1}, {100, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 0, 0}, {53.2408, 80.0925, 67.2032}},
      {{0, 0, 1}, {32.2970, 79.1875, -107.8602}},
  };
  for (const auto& [color, lab] : cases) {
    const Lab read = LabOf(color);
    EXPECT_NEAR(read.L, lab.L, 0.01);
    EXPECT_NEAR(read.a, lab.a, 0.01);
    EXPECT_NEAR(read.b, lab.b, 0.01);
  }
}

}  // namespace
}  // namespace Kelvane::Testing
