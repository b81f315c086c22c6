/*
 * Turns short model texts into figures and pictures and checks what comes out. The expression test
 * calls the evaluator directly; the others go through Build, which parses a text and builds its
 * Main model. The library tests then look at where the pieces lie or at the error raised, while
 * the rendering tests draw the figure and measure pixels relative to the pivot. The tests share no
 * state, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/figures/Expression.h"
#include "bake/figures/FieldSprite.h"
#include "bake/figures/FigureJobs.h"
#include "bake/figures/ModelLibrary.h"

namespace Kelvane::Bake::Figures {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A fresh library for each call keeps definitions from leaking between tests. The name
// "test.model" is the one that the expected error messages begin with.
Figure Build(std::string_view text, const Parameters& parameters = {}) {
  ModelLibrary library;
  library.Load(text, "test.model");
  return library.Build("Main", parameters);
}

/// The middle of what a picture shows, in pixels from the pivot with y up.
glm::vec2 CentreOf(const Image& image, glm::vec2 pivot) {
  const PixelRect seen = image.VisibleBounds();
  // Image rows run downward, so the last factor turns y over. Bounds at (10, 4) of size 6 by 2
  // have their middle at (13, 5); with the pivot at (10, 10) the result is (3, 5).
  return (glm::vec2(seen.x, seen.y) + glm::vec2(seen.width, seen.height) / 2.0f - pivot) * glm::vec2(1, -1);
}

TEST(ModelExpression, FollowsTheUsualPrecedence) {
  // Some cases settle a choice: -1%3 is 2, so a remainder takes the divisor's sign; 1|0&0 is 1
  // because & binds tighter than |; pick with an index of 5 past its three values gives the last;
  // sin counts in degrees.
  const std::pair<const char*, float> cases[] = {
      {"2+3*4", 14}, {"10-4-3", 3}, {"12/3/2", 2}, {"-n*-(1+1)", 10},    {"-1%3", 2},
      {"n>=5", 1},   {"n<=4|0", 0}, {"1|0&0", 1},  {"pick(n,7,8,9)", 9}, {"max(1, sin(90)*n)", 5}};
  const NameLookup lookup = [](std::string_view) { return 5.0f; };
  for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(EvaluateExpression(text, lookup), value) << text;
}

TEST(ModelLibrary, JointsCopiesAndSlotsPlaceTheirParts) {
  const Figure figure = Build(R"(
    model Joint reach=1 size=99 { group turn 0 0 90 { group at reach 0 0 { slot } } }
    model Main size=1 {
      mirror { Joint reach=3 at 10 0 0 { ball 1 at 0 0 size } }  // the slot sees its caller's names
      if size>5 { ball 1 }
      else { repeat 2 step 0 4 0 { ball 1 at i 0 0 } }
    })",
                              {{"size", 2}});
  // The joint turns its reach of 3 from x to y, and the ball's z is Main's size of 2, not the
  // joint's 99, which gives (10, 3, 2) and its mirror image. As 2 is not above 5, the else branch
  // runs: i=0 gives the origin, i=1 gives x=1 and one step of 4 in y.
  const glm::vec3 expected[] = {{10, 3, 2}, {-10, 3, 2}, {0, 0, 0}, {1, 4, 0}};
  ASSERT_EQ(figure.pieces.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_LT(glm::distance(glm::vec3(figure.pieces[i].transform[3]), expected[i]), 1e-4f) << i;
  }
}

TEST(ModelLibrary, AFaultNamesItsLine) {
  // An unclosed brace is reported where it was opened, not at the end of the text. A model that
  // contains itself has to end in an error instead of endless recursion.
  const std::pair<const char*, const char*> cases[] = {
      {"model Main {\n ball 1", "test.model:1: this '{' is never closed"},
      {"model Main {\n blob 1 }", "test.model:2: unknown shape or model 'blob'"},
      {"model Main {\n tube 0 0 0 1,\n 1 1 1 1\n ball 1 in nothing }", "test.model:4: unknown name 'nothing'"},
      {"model Main { box 1 2 }", "test.model:1: 'box' needs more values"},
      {"model Main { ball 1/0 }", "test.model:1: the value is not finite"},
      {"model Main { Main }", "test.model:1: nested too deeply"},
      {"model A {}\nmodel Main { A size=1 }", "test.model:2: A has no parameter 'size'"},
      {"model Main { sculpt { cylinder 1 1 } }", "test.model:1: only box"},
      {"model Main {}\nmodel Main {}", "test.model:2: 'Main' is defined twice"},
      {"material m color red", "test.model:1: 'red' is not a colour"},
  };
  for (const auto& fault : cases)
    EXPECT_THAT([&] { Build(fault.first); }, ThrowsMessage<ModelError>(HasSubstr(fault.second)));
}

TEST(FigureRendering, OnlyTheOwnersMaterialTakesTheTint) {
  // The cutting ball is stretched ninefold along z, to 18 either way, so it goes right through the
  // ball of radius 4 and leaves a hole seen from the front.
  const Figure figure = Build(R"(
    material cloth color #e0e0e0 owner
    material stone color #e0e0e0
    model Main { ball 4 at -6 4 0 in cloth; sculpt in stone { ball 4 at 6 4 0; ball 2 at 6 4 0 scale 1 1 9 cut } })");
  const AtlasSprite sprite = Render(figure, {.pixelsPerUnit = 2, .elevation = 0, .shadow = false}).Sprite("pair", 1);
  const Image tinted = Tinted(sprite, {1, 0, 0});
  // Takes figure units with y up. The factor 2 must match pixelsPerUnit above: (-6, 4) lies 12
  // pixels left of the pivot and 8 above it.
  const auto at = [&](float x, float y) { return tinted.Sample(*sprite.pivot + glm::vec2(x, -y) * 2.0f); };
  EXPECT_GT(at(-6, 4).r, at(-6, 4).g * 4);
  // The point (6, 7) is 3 above the stone ball's centre, between the hole's radius of 2 and the
  // edge at 4, so it shows solid stone.
  EXPECT_NEAR(at(6, 7).r, at(6, 7).g, 0.1f);
  EXPECT_GT(at(6, 7).a, 0.99f);
  EXPECT_LT(at(6, 4).a, 0.01f) << "the hole that was cut";
}

TEST(FigureRendering, AFieldSpriteStandsOnItsPivotAtItsWorldSize) {
  const Figure figure = Build("model Main { ball 10 at 30 10 0 }");
  const AtlasSprite sprite = FieldSprite("ball", figure, {.samples = 1, .outline = 0, .shadow = false});
  const float worldUnitsPerPixel = kLayerScale / sprite.pixelsPerUnit;
  EXPECT_NEAR(sprite.image.VisibleBounds().width * worldUnitsPerPixel, 20, 0.9f);
  EXPECT_NEAR(CentreOf(sprite.image, *sprite.pivot).x * worldUnitsPerPixel, 30, 0.5f);

  const Rendering rendering = Render(figure, {.pixelsPerUnit = 1, .samples = 1});
  EXPECT_GT(CentreOf(rendering.shadow, rendering.pivot).x, 31) << "the light comes from the left";
}

TEST(FigureRendering, FacingsRunAnticlockwiseFromStraightUpOnTheScreen) {
  // A ball far out along z lands away from the pivot, so the direction to it shows where the
  // figure faces.
  const Figure nose = Build("model Main { ball 1 at 0 0 100 }");
  for (const int facing : {0, 2, 4, 7, 8, 12}) {
    const Rendering rendering = Render(nose, {.turn = TurnOfFacing(facing), .shadow = false});
    const glm::vec2 direction = glm::normalize(CentreOf(rendering.figure, rendering.pivot));
    // Sixteen facings make a full turn. Facing 4 is 90 degrees, for which (-sin, cos) is (-1, 0):
    // left on the screen.
    const float angle = glm::radians(22.5f * facing);
    EXPECT_LT(glm::distance(direction, {-std::sin(angle), std::cos(angle)}), 0.02f) << facing;
  }
}

}  // namespace
}  // namespace Kelvane::Bake::Figures
