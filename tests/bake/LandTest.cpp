/*
 * Checks that painted battlefields keep their roads usable, that a level's roads end at its sites,
 * and that faulty region files are refused. The first test builds a landscape made to block its
 * road, paints it, and then samples water, height and standing props along that road. The other
 * tests read a real level and a deliberately broken file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/core/TextFile.h"
#include "bake/land/Painting.h"
#include "platform/core/Resources.h"

namespace Kelvane::Bake::Land {
namespace {

std::filesystem::path Data() { return Resources::Roots().front(); }

/// One road, with a river, a hill and a wood laid right across it, and a lake on one of its buildings.
Landscape ObstructedRoad() {
  // The road runs along y=0, and each obstacle that has two points crosses it from y=-200 to
  // y=200.
  Landscape landscape{.frame = {{520, 240}, 1}, .sites = {{-190, 0}, {190, 0}}, .roads = {{{-190, 0}, {190, 0}}}};
  Region region = ReadRegion(Data() / "Art/Regions/Desert.region");
  // Replaces the growths read from the file, so the wood doesn't depend on what the region happens
  // to list.
  region.growths = {{Habitat::Wood, "Cactus:cactusSkin", 10, 1}};
  region.bridge = "PlankBay:sunPlank";
  landscape.provinces = {{region}};
  landscape.waters = {{{-50, -200, 30}, {-50, 200, 30}}, {{-190, 0, 50}}};
  landscape.rises = {{{60, -200, 40}, {60, 200, 40}}};
  landscape.woods = {{{170, -200, 90}, {170, 200, 90}}};
  return landscape;
}

TEST(Battlefield, SceneryNeverBlocksOrHidesARoad) {
  const Landscape landscape = ObstructedRoad();
  PropStore store({Data() / "Art/Models/Common", Data() / "Art/Models/Props"});
  const Terrain terrain(landscape);
  const Painting painting = Paint(landscape, store);
  const auto fluidAt = [&](vec2 point) { return painting.fluid.Sample(landscape.frame.ToPixel(point)).r; };

  Image standing(painting.picture.Width(), painting.picture.Height());
  for (const Prop& prop : PlaceProps(landscape, terrain, store)) {
    const glm::ivec2 corner = CornerOf(prop, landscape.frame);
    // Bridges are left out because they belong on the road; the other props must leave it clear.
    if (prop.role != Prop::Role::Bridge) standing.Draw(prop.picture->rendering.figure, corner.x, corner.y);
  }
  // These three checks prove that props, river and hill really exist off the road. Without them
  // the loop below could pass on an empty landscape.
  ASSERT_GT(standing.VisibleBounds().width, 0);
  ASSERT_GT(fluidAt({-50, 80}), 0.9f);
  ASSERT_GT(terrain.height({60, -80}), 20);

  for (vec2 point(-210, 0); point.x <= 210; point.x += 2) {
    SCOPED_TRACE(point.x);
    EXPECT_LT(fluidAt(point), 0.5f);
    // Looks up the ground that the picture shows at this point, so a hill standing in front of the
    // road fails as well as one on it.
    EXPECT_LT(terrain.height(terrain.GroundSeenAt(point)), 2);
    EXPECT_EQ(standing.Sample(landscape.frame.ToPixel(point)).a, 0);
  }
}

TEST(Battlefield, ItsRoadsAndSitesAreThoseOfTheLevelFile) {
  const Landscape landscape = ReadBattlefield(Data(), "001");
  EXPECT_THAT(landscape.sites, testing::Contains(vec2(-410, -70)));
  ASSERT_EQ(landscape.roads.size(), 5u);
  for (const Road& road : landscape.roads) {
    EXPECT_THAT(landscape.sites, testing::IsSupersetOf({road.front(), road.back()}));
  }
}

TEST(Region, ABadLineIsRefusedWithItsPlace) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "Bad.region";
  for (const char* line : {"ground moss 102030 405060", "rock 10203 405060", "cliffs x", "wood Oak 20", "sky blue"}) {
    // The comment line comes first, so the faulty line is the second, and the error must count it
    // so.
    WriteFile(file, std::string("# A comment\n") + line);
    EXPECT_THAT([&] { ReadRegion(file); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Bad.region:2")))
        << line;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace Kelvane::Bake::Land
