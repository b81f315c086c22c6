/*
 * Checks small helpers of the field one by one on bare objects: flying effects, a shower, a
 * sliding texture and two camera components. Several tests step the world by quarters of a second,
 * so that positions and shifts can be compared as exact numbers. The camera tests draw real frames
 * and read the pixels back.
 */
#include "platform/core/World.h"
#include "platform/graphics/Graphics.h"
#include "scene/field/CameraUtilities.h"
#include "scene/field/VFX.h"
#include "scene/field/Weather.h"
#include "tests/support/Pixels.h"
#include "tests/support/Support.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Testing;

TEST(VFX, AFireBallArrivesOnTimeAndGoesWithItsLastParticle) {
  const Handle<VFX_FireBall> ball = Object::Create("Ball").Add<VFX_FireBall>();
  ball->Owner().CreateChild("Trail").Add<ParticleSystem>(ParticleSettings{.burst = 1, .duration = 0.0f});
  ball->from = {10, 0};
  ball->to = {90, 0};
  ball->time = 0.5f;
  World::Step(0.25f);
  // Halfway through its time the ball still stands at its start; the step that completes 0.5
  // seconds puts it on its target.
  EXPECT_EQ(ball->Owner().LocalPosition().x, 10);
  World::Step(0.25f);
  EXPECT_EQ(ball->Owner().LocalPosition().x, 90);
  RunSeconds(0.6f);
  // The handle reads as null once its object is destroyed.
  EXPECT_EQ(ball, nullptr);
}

TEST(VFX, ACannonFiresLasersThatStopAtTheirTargets) {
  // The laser is undying, so that it is still there to be measured seconds after the shot.
  Object::Create("Cannon").Add<Util_Cannon>().laserTemplate = {
      "Laser", [](Object& root) { root.Add<VFX_Laser>().undying = true; }};
  World::Step(0.25f);
  World::Step(0.25f);
  // Nothing is fired in the first two quarters of a second; the third step fires. The shot goes by
  // the name "FireBall" and not by the template's.
  EXPECT_EQ(World::FindActive("FireBall"), nullptr);
  World::Step(0.25f);
  const Handle<VFX_Laser> laser = World::FindActive("FireBall")->Get<VFX_Laser>();
  RunSeconds(1);
  EXPECT_NEAR(glm::length(laser->from), 100, 0.1);
  RunSeconds(1);
  EXPECT_EQ(laser->Owner().LocalPosition().x, 150);
  laser->destroy = true;
  RunFrames();
  EXPECT_EQ(laser, nullptr);
}

TEST(GameLayer_Weather, AShowerBuildsUpHoldsAndEnds) {
  Object& object = Object::Create("Shower");
  const auto& drops = object.Add<ParticleSystem>();
  auto& shower = object.Add<Singleplayer::Level::GameLayer_Weather>();
  RunFrames();
  // A shower that hasn't been played switches its own object off.
  EXPECT_FALSE(object.IsActive());

  shower.Play(2, 10, 12);
  RunSeconds(1);
  // The rate builds up: fewer than 20 drops after one second, about 100 after four.
  EXPECT_LT(drops.Particles().size(), 20U);
  RunSeconds(3);
  EXPECT_NEAR(drops.Particles().size(), 100, 6);
  EXPECT_NEAR(object.LocalAngle(), -45, 0.01);
  shower.Stop(true);
  RunSeconds(3.2f);
  EXPECT_FALSE(object.IsActive());
}

TEST(Util_TweenUV, WrapsOnlyAboveOneAndShowsAFrameLate) {
  auto& widget = Object::Create("Sea").Add<ui::TextureWidget>();
  auto& tween = widget.Owner().Add<Util_TweenUV>();
  tween.animated = true;
  tween.speed = {2, -2};
  std::vector<Vec2> shifts;
  for (int frame = 0; frame < 4; ++frame) {
    World::Step(0.25f);
    shifts.push_back(widget.uv.Min());
  }
  // Each step adds 2 * 0.25 = 0.5, shown one frame late, hence the first zero. The x reaches 1 and
  // stays there for a frame, because only a value above 1 wraps: 1.5 becomes 0.5. The falling y
  // isn't wrapped and goes on to -1.5.
  EXPECT_THAT(shifts, testing::ElementsAre(Vec2(0, 0), Vec2(0.5, -0.5), Vec2(1, -1), Vec2(0.5, -1.5)));
}

using CameraUtilities = PixelTest;

TEST_F(CameraUtilities, ASlowCameraDrawsEveryOtherFrameAndKeepsItsPicture) {
  camera->target = Texture::CreateTarget(kSide, kSide);
  camera->Owner().Add<UtilCamera_CustomFPS>();
  auto& square = AddSquare(kRed);
  std::vector<Color32> seen;
  for (const Color32 color : {kRed, kGreen, kBlue, kWhite}) {
    square.mesh.colors.assign(4, color);
    World::Step(kFrame, Graphics::DrawFrame);
    seen.push_back(Graphics::ReadPixels(camera->target.get()).At(50, 50));
  }
  // Frames one and three are drawn. In between the target keeps its picture, so green and white
  // don't show.
  EXPECT_THAT(seen, AreColors({kRed, kRed, kBlue, kBlue}));
}

TEST_F(CameraUtilities, AnImageEffectReworksThePictureUnlessItsShaderIsMissing) {
  // Swaps red and green, so the red square has to come out green.
  WriteResource("Shaders/Swap.glsl", "void main() { fragment = texture(_MainTex, uv).grba; }");
  // Off the centre, so that a picture turned upside down would be noticed.
  AddSquare(kRed).Owner().SetLocalPosition(Vec2(0, 30));
  camera->Owner().Add<Util_PostProc>().material = std::make_shared<Material>("Swap", Blend::Opaque);
  auto& broken = camera->Owner().Add<Util_PostProc>();
  broken.material = std::make_shared<Material>("Missing");
  const LogCapture quiet;
  RunFrames();
  // The broken effect switches itself off, and the picture of the working one still gets through.
  EXPECT_FALSE(broken.IsEnabled());
  EXPECT_THAT(ColorsAt({{0, 30}, {0, -30}}), AreColors({kGreen, kBlack}));
}

}  // namespace
}  // namespace Kelvane::Fenwar2
