/*
 * Checks the parts that the bakers share: job bookkeeping, drawings, atlas packing, blurring and
 * parallel loops. The Baking tests work in a temporary project whose single job reads one source
 * file, and they observe it through its run count, the result of Bake and the files below content.
 * The remaining tests need no project and compare computed pixels or counts with values known
 * beforehand.
 */
#include <atomic>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/core/Baker.h"
#include "bake/core/ImageFile.h"
#include "bake/core/Noise.h"
#include "bake/core/Svg.h"
#include "bake/core/TextFile.h"
#include "bake/interface/Relief.h"

namespace Kelvane::Bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A project with one job, which copies its source to a file named after the source's text.
class Baking : public testing::Test {
 protected:
  Baking() {
    // The folder must exist before a test adds a code file to it.
    fs::create_directories(root / "tools/bake/core");
    WriteFile(root / "source", "first");
    jobs.Add({"Copy", {"source"}, [this](JobOutput& output) {
                ++runs;
                const std::string text = ReadFile(root / "source");
                // The output is handed over before the "bad" text throws, so a failing run has
                // already produced a file, and the failure test can see that it doesn't reach
                // content.
                output.Text(text, text);
                if (text == "bad") throw std::runtime_error("refused");
              }});
  }
  ~Baking() override { fs::remove_all(root); }

  static fs::path MakeFolder() {
    // mkdtemp replaces the six X in place, so it needs a writable buffer of its own.
    std::string pattern = fs::temp_directory_path() / "bake-XXXXXX";
    return mkdtemp(pattern.data());
  }
  bool Bake() { return BakeJobs(jobs, {root, content}); }

  // The declaration order matters: content and jobs are initialised from root.
  fs::path root = MakeFolder();
  fs::path content = root / "content";
  JobList jobs{root};
  int runs = 0;
};

TEST_F(Baking, AJobRunsAgainOnlyWhenItsSourceItsCodeOrItsResultChanged) {
  // The empty first change covers the first bake, when there is no result yet.
  const std::function<void()> changes[] = {
      [] {},
      [&] { WriteFile(root / "source", "second"); },
      [&] { WriteFile(root / "tools/bake/core/New.cpp", ""); },
      [&] { fs::remove(content / "second"); },
  };
  int expectedRuns = 0;
  for (const auto& change : changes) {
    change();
    EXPECT_TRUE(Bake());
    // Nothing changed since the bake before, so this one must succeed without running the job; the
    // count below rises by one per change, not two.
    EXPECT_TRUE(Bake());
    EXPECT_EQ(runs, ++expectedRuns);
  }
  EXPECT_FALSE(fs::exists(content / "first")) << "a file that the job no longer writes is removed";
}

TEST_F(Baking, AFailedJobKeepsItsOldFilesAndIsTriedAgain) {
  ASSERT_TRUE(Bake());
  const auto before = FilesBelow(content);
  WriteFile(root / "source", "bad");
  EXPECT_FALSE(Bake());
  // Had the failure been recorded as done, this second bake would count as up to date and return
  // true.
  EXPECT_FALSE(Bake());
  EXPECT_EQ(FilesBelow(content), before);
}

TEST_F(Baking, ADrawingSurvivesTheTripThroughAFile) {
  // At scale 3 the drawing is 12 by 6 pixels and the rectangle covers columns 0 to 5 and rows 0 to
  // 2. So (5, 2) is its last corner and (6, 2) the first pixel outside.
  const Image drawn = RenderSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">
                                     <rect width="2" height="1" fill="red" opacity="0.5"/></svg>)",
                                3);
  WritePng(drawn, root / "drawing.png");
  const Image read = ReadPng(root / "drawing.png");
  ASSERT_EQ(read.Size(), glm::ivec2(12, 6));
  // Colours are premultiplied: red at half opacity is 0.5 in both red and alpha.
  EXPECT_LT(glm::distance(read.At(5, 2), Pixel(0.5f, 0, 0, 0.5f)), 0.01f);
  EXPECT_EQ(read.At(6, 2), Pixel(0));
  EXPECT_THROW(RenderSvg("<svg"), std::runtime_error);
}

TEST_F(Baking, AFamilyGivesASpriteForEachChoiceLitFromTheUpperLeft) {
  // The rectangle spans x from 0 to 12 and its mirror image -12 to 0, which together make a square
  // around the middle of the 40-pixel tile.
  WriteFile(root / "Sheet.svg", R"svg(<svg data-size="40" data-density="1">
    <defs><rect id="Half" class="enamel" data-mirror="true" y="-12" width="12" height="24"/></defs>
    <g id="Tile_{Color}">
      <switch data-key="Color"><g data-name="Red" color="#a00"/><g data-name="Blue" color="#00a"/></switch>
      <use href="#Half"/>
    </g></svg>)svg");
  const std::vector<Drawing> drawings = ReadDrawings(root);
  ASSERT_EQ(drawings.size(), 2U);
  const AtlasSprite blue = Sculpt(drawings[1]);
  EXPECT_EQ(blue.name, "Tile_Blue");
  EXPECT_GT(blue.image.At(20, 20).b, 2 * blue.image.At(20, 20).r);
  // Columns 10 and 29 lie equally far from the middle, so a difference in brightness comes from
  // the light.
  EXPECT_GT(blue.image.At(10, 20).b, blue.image.At(29, 20).b);
  EXPECT_NEAR(blue.image.At(19, 20).b, blue.image.At(17, 20).b, 0.02) << "mirrored halves fuse without a groove";

  // An element that uses itself must raise an error instead of recursing forever.
  WriteFile(root / "Sheet.svg", R"(<svg data-size="40"><use id="Loop" href="#Loop"/></svg>)");
  EXPECT_THROW(ReadDrawings(root), std::runtime_error);
}

TEST(Atlas, SpritesNeverOverlapAndTrimmingKeepsThePivot) {
  std::vector<AtlasSprite> sprites;
  Dice dice(1);
  // Counting from 1 gives each sprite its own pixel value and leaves 0 to the empty background. If
  // two sprites overlapped, one would be short of pixels in the count below.
  for (int i = 1; i <= 60; ++i) {
    sprites.push_back({std::to_string(i), Image{1 + dice.Index(40), 1 + dice.Index(40), Pixel(i)}});
  }
  const Atlas atlas = PackAtlas(sprites, {.padding = 0});
  for (const AtlasSprite& sprite : sprites) {
    EXPECT_EQ(std::ranges::count(atlas.image.Pixels(), sprite.image.At(0, 0)), std::ssize(sprite.image.Pixels()));
  }
  EXPECT_THROW(PackAtlas(sprites, {.maxSize = 64}), std::runtime_error);

  AtlasSprite dot{"Dot", Image(20, 10)};
  // Trimming leaves a single pixel. The expected rectangle is 3 by 3 with a margin of one, so it
  // starts at (2, 3) of the old image, and the old middle (10, 5) becomes (8, 2).
  dot.image.At(3, 4) = Pixel(1);
  dot.Trim();
  EXPECT_THAT(PackAtlas({dot}).table, HasSubstr(R"("Rect":[2,2,3,3],"Pivot":[8,2])"));
}

TEST(Image, ABlurKeepsTheAmountOfInkAndHasTheWidthAskedFor) {
  for (const float sigma : {0.6f, 2.5f, 7.0f}) {
    // The dot has 30 pixels on each side, over four times the widest sigma, so hardly any ink
    // falls off the edge.
    Image dot(61, 61);
    dot.At(30, 30) = Pixel(1);
    const Image blurred = dot.Blurred(sigma);
    float ink = 0;
    float variance = 0;
    for (int i = 0; i < 61 * 61; ++i) {
      ink += blurred.Pixels()[i].a;
      // i % 61 is the column, so this sums squared horizontal distances. The ink adds up to 1, so
      // no division is needed before the root.
      variance += blurred.Pixels()[i].a * static_cast<float>((i % 61 - 30) * (i % 61 - 30));
    }
    EXPECT_NEAR(ink, 1, 1e-3);
    EXPECT_NEAR(std::sqrt(variance), sigma, 0.01);
  }
}

TEST(Parallel, NestedLoopsVisitEveryIndexOnceAndPassOnAFailure) {
  SetThreadLimit(3);
  std::vector<std::atomic<int>> visits(20 * 50);
  // Each pair of indices has its own counter, and an inner loop starts while the outer one is
  // still running. A skipped or repeated step leaves a count other than 1.
  ParallelFor(20, [&](int outer) { ParallelFor(50, [&](int inner) { ++visits[outer * 50 + inner]; }); });
  EXPECT_TRUE(std::ranges::all_of(visits, [](const auto& count) { return count == 1; }));
  EXPECT_THROW(ParallelFor(9, [](int) { throw std::runtime_error("failed"); }), std::runtime_error);
}

}  // namespace
}  // namespace Kelvane::Bake
