/*
 * Runs camera and scene components in a live scene and compares their state, or the pixels drawn,
 * with what is expected. RunFrames steps the scene, while DrawFrame and ColorsAt draw it. Some
 * effects come with the step and others only with drawing, so which of them precedes a check
 * matters.
 */
#include "framework/render/PostProc_Diffusion.h"
#include "framework/render/SceneAids.h"
#include "framework/render/Util_Camera.h"
#include "framework/util/VeskMath.h"
#include "platform/core/Application.h"
#include "platform/graphics/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Skin.h"
#include "tests/support/Pixels.h"
#include "tests/support/Support.h"

namespace Kelvane::Vesk {
namespace {

using namespace Testing;

TEST(Util_Camera, SizesTheInterfaceByScaleAndAspect) {
  Object& interface = ui::Root::Create(Object::Create("Scene"));
  auto& sizer = interface.Add<Util_Camera>();
  sizer.screenScale = ScreenScale::Small;
  // The fractions show the rounding: 1500.4 ends as 1500 and 899.6 as 900.
  sizer.smallContentSize = {1500.4f, 899.6f};
  RunFrames();
  EXPECT_EQ(ui::Root::Size().y, 800);
  EXPECT_FLOAT_EQ(interface.Get<Camera>()->View().height, 800);

  Display::width = 960;
  RunFrames();
  EXPECT_EQ(ui::Root::First()->manualWidth, 1500);
  EXPECT_EQ(ui::Root::First()->manualHeight, 900);
}

TEST(Util_Camera, SwapsTheStockAtlasAndFontOnceBothAreGiven) {
  // Both atlases have a sprite called Icon, so the texture's name has to tell which one the skin
  // uses.
  const auto atlasNamed = [](std::string name) {
    const auto texture = Texture::FromImage({});
    texture->name = std::move(name);
    return std::make_shared<Atlas>(texture, std::vector<Sprite>{{.name = "Icon"}});
  };
  ui::Skin::Instance().atlases = {atlasNamed("Common_UI_Elements")};
  Object& interface = ui::Root::Create(Object::Create("Scene"));
  auto& label = interface.CreateChild("Hidden", false).Add<ui::Label>();
  auto& swapper = interface.Add<Util_Camera>();
  swapper.clean = true;
  swapper.atlas = atlasNamed("Festive");
  RunFrames();
  // With the atlas alone the swap hasn't run yet, as clean still being set shows.
  EXPECT_TRUE(swapper.clean);

  const LogCapture log;
  swapper.font = "Vollkorn";
  // Two frames, so that a repeated swap would show as a second line in the log.
  RunFrames(2);
  EXPECT_EQ(label.style.family, "Vollkorn");
  EXPECT_EQ(ui::Skin::Instance().FindSprite("Icon")->texture->name, "Festive");
  EXPECT_EQ(log.Count("Festive"), 1);
}

TEST(SceneAids, ALightWandersWithinItsLimitsAndAGhostHides) {
  auto& light = Object::Create("Torch").Add<Light>();
  light.Owner().Add<UtilLight_FractalIntensity>().min = 1.2f;
  std::vector<float> seen;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames();
    seen.push_back(light.intensity);
  }
  EXPECT_GE(std::ranges::min(seen), 1.2f);
  EXPECT_LE(std::ranges::max(seen), 1.5f);
  // A light stuck at one value could pass both limits, so the spread is checked as well.
  EXPECT_GT(std::ranges::max(seen) - std::ranges::min(seen), 0.05f);
  EXPECT_FALSE(light.Owner().Add<VeskGhost>().Owner().IsActive());
}

using Rendering = PixelTest;

TEST_F(Rendering, AGrabbedCameraShowsItsAreaAndStopsClearing) {
  ui::Root::Create(Object::Create("Scene"));
  camera->Owner().Add<Util_ScreenGrabbed>();
  RunFrames();
  // Stepping alone leaves the clearing as it was; it changes once the camera has drawn.
  EXPECT_EQ(camera->clear, Camera::Clear::Color);
  Graphics::DrawFrame();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 840 / ui::Root::Size().y);
  EXPECT_FLOAT_EQ(camera->View().height, 840);
  EXPECT_EQ(camera->clear, Camera::Clear::None);
}

TEST_F(Rendering, DiffusionSpreadsFartherWithEachIterationAndLeavesTheDisplayAlone) {
  AddSquare(kWhite);
  auto& diffusion = camera->Owner().Add<PostProc_Diffusion>();
  diffusion.matPostProcess = std::make_shared<Material>("Diffusion", Blend::Opaque);
  diffusion.kernelSize = PostProc_Diffusion::BlurKernelSize::Big;
  EXPECT_THAT(ColorsAt({{9, 0}, {10, 0}}), AreColors({kWhite, kBlack}));

  camera->target = Texture::CreateTarget(kSide, kSide);
  const auto glowAt = [&](int x, int y) {
    Graphics::DrawFrame();
    return Graphics::ReadPixels(camera->target.get()).At(x, y).r;
  };
  // One iteration reaches 61 on both axes but not 65, and three reach 65. glowAt draws a new frame
  // at each call, so a changed setting counts from the next call.
  EXPECT_GT(glowAt(61, 50), 0);
  EXPECT_GT(glowAt(50, 61), 0);
  EXPECT_EQ(glowAt(65, 50), 0);
  diffusion.iterations = 3;
  EXPECT_GT(glowAt(65, 50), 0);
  EXPECT_EQ(diffusion.matPostProcess->GetFloat("_Radius"), 3);
  EXPECT_TRUE(diffusion.matPostProcess->HasKeyword("GAMMA_CORRECTION"));
}

TEST_F(Rendering, DebugShapesShowForOneFrame) {
  VeskMath::DrawCircle2D({-20, 0}, 10, 16, kRed);
  VeskMath::DrawLine2D({10, -30}, {10, 30}, 4, 4, kGreen);
  // (-29, 9) lies in the circle's bounding box but 12.7 from its centre, beyond the radius of 10.
  // The line is green 2 to either side of its middle and gone at 6.
  EXPECT_THAT(ColorsAt({{-26, 4}, {-29, 9}, {8, 25}, {12, -25}, {16, 0}}),
              AreColors({kRed, kBlack, kGreen, kGreen, kBlack}));
  RunFrames();
  EXPECT_THAT(ColorsAt({{-20, 0}}), AreColors({kBlack}));
}

}  // namespace
}  // namespace Kelvane::Vesk
