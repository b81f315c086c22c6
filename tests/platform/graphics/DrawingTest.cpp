/*
 * Draws small scenes and compares the colors at chosen points with values worked out by hand. The
 * first tests need no drawing: they check how atlases and pictures are read and how a camera maps
 * the screen to the world. The Drawing tests use the fixture's camera, put squares, sprites or
 * lines before it, and read colors back through ColorsAt, which a test may call again after each
 * change. Atlases, shaders and materials are written as resources first and then loaded by name.
 */
#include <gmock/gmock.h>

#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/Renderers.h"
#include "tests/support/Pixels.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using namespace Testing;

/// Red, green on top; blue, white below.
void WriteQuadrants(std::string_view file) {
  Image image = Image::Filled(64, 64, kWhite);
  for (int y = 0; y < 64; ++y) {
    // Row 0 is the top of the picture, so small y gives the red and green half.
    for (int x = 0; x < 64; ++x) image.pixels[y * 64 + x] = y < 32 ? (x < 32 ? kRed : kGreen) : x < 32 ? kBlue : kWhite;
  }
  ASSERT_TRUE(image.SavePng(ScratchFolder() / "quadrants.png"));
  WriteResource(file, *Files::Read(ScratchFolder() / "quadrants.png", Files::kPictureFile));
}

TEST(Atlas, GivesQuadsAroundTheirPivotsWithoutReadingThePicture) {
  WriteResource("Sheet.png", "not a picture");
  WriteResource("Sheet.atlas", R"({"Size":[100,50],"Sprites":[
      {"Name":"A_2","Rect":[10,0,40,20],"Pivot":[10,20],"Border":[2,4,6,8],"PixelsPerUnit":2},
      {"Name":"A_1","Rect":[0,0,10,10]},{"Name":"B","Rect":[0,0,1,1]}]})");
  const LogCapture log;
  const auto atlas = Resources::Load<Atlas>("Sheet");

  const Sprite& sprite = *atlas->Find("A_2");
  // The pivot counts in pixels from the top left of the rectangle, and y turns upwards: left is (0
  // - 10) / 2 = -5, right (40 - 10) / 2 = 15, top 20 / 2 = 10 and bottom 0.
  EXPECT_THAT(sprite.vertices, testing::ElementsAre(Vec2(-5, 10), Vec2(15, 10), Vec2(-5, 0), Vec2(15, 0)));
  // Texture coordinates start at the bottom: the left edge is 10 / 100 and the top 1. The far
  // corner is 50 / 100 and 1 - 20 / 50 = 0.6.
  EXPECT_EQ(sprite.uv[0], Vec2(0.1f, 1.0f));
  EXPECT_EQ(sprite.uv[3], Vec2(0.5f, 0.6f));
  EXPECT_EQ(sprite.border.bottom, 4.0f);
  // Without a pivot or a scale of its own, a sprite is centered and has one pixel to the unit.
  EXPECT_EQ(atlas->Find("A_1")->Bounds(), (Rect{-5, -5, 10, 10}));
  // Found by prefix and sorted by name, not in the order of the file.
  EXPECT_THAT(atlas->FindAll("A_"), testing::ElementsAre(atlas->Find("A_1"), &sprite));
  EXPECT_THAT(log.Lines(), testing::IsEmpty());

  // Asking for the width is what first reads the picture. As it can't be decoded, the width is 1
  // and the failure is logged once.
  EXPECT_EQ(sprite.texture->Width(), 1);
  EXPECT_EQ(log.Count("Sheet.png"), 1);
}

TEST(Atlas, AMalformedOneIsRefusedWithItsLine) {
  WriteResource("Sheet.atlas", "{\"Size\":[8,8],\"Sprites\":[\n{\"Name\":\"A\",\"Rect\":[0,0,4]}]}");
  const LogCapture log;
  EXPECT_EQ(Resources::Load<Atlas>("Sheet"), nullptr);
  EXPECT_EQ(log.Count("Sheet.atlas: line 2"), 1);
}

TEST(Image, BytesThatAreNoWholePictureAreRefused) {
  WriteQuadrants("Whole.png");
  const std::string png = *Files::Read(ScratchFolder() / "quadrants.png", Files::kPictureFile);
  EXPECT_EQ(Image::Decode(png)->At(40, 0), kGreen);
  // The first half of a real picture has a valid beginning, so this also catches a decoder that
  // stops at the header.
  for (const std::string& bytes : {png.substr(0, png.size() / 2), std::string("\xFF\xD8\xFF junk"), std::string()}) {
    EXPECT_FALSE(Image::Decode(bytes));
  }
}

TEST(Camera, ShowsItsHeightWithinTheLimitsOfItsWidth) {
  const ViewFit fit{720, 1120, 1680};
  // The width follows from height times aspect, here 720 * 2. At aspect 1 it would be 720, below
  // the minimum, so 1120 is used and the height becomes 1120 / 1; at 3 it would be 2160, so 1680
  // is used and the height shrinks to 560.
  EXPECT_EQ(fit.SizeAt(2.0f), Vec2(1440, 720));
  EXPECT_EQ(fit.SizeAt(1.0f), Vec2(1120, 1120));
  EXPECT_EQ(fit.SizeAt(3.0f), Vec2(1680, 560));

  auto& camera = Object::Create("Camera").Add<Camera>();
  camera.fit.height = 360;
  camera.Owner().SetLocalPosition(Vec2(100, 0));
  // The left edge lies 320 units from the camera at x = 100, so 640 by 360 units fill a screen of
  // 1280 by 720. Screen y runs down: the bottom middle is (640, 720).
  EXPECT_EQ(camera.ScreenToWorld({0, 0}), Vec2(-220, 180));
  EXPECT_EQ(camera.WorldToScreen({100, -180}), Vec2(640, 720));
}

using Drawing = PixelTest;

TEST_F(Drawing, ASpriteFromAFileStandsUprightAndFollowsItsObject) {
  WriteQuadrants("Sheet.png");
  WriteResource("Sheet.atlas", R"({"Size":[64,64],"Sprites":[{"Name":"All","Rect":[0,0,64,64],"PixelsPerUnit":2}]})");
  auto& renderer = Object::Create("Sprite").Add<SpriteRenderer>();
  renderer.atlas = Resources::Load<Atlas>("Sheet");
  renderer.sprite = renderer.atlas->Find("All");
  // At two pixels to the unit the 64 pixels cover -16 to 16, which leaves x = 20 outside.
  EXPECT_THAT(ColorsAt({{-8, 8}, {8, 8}, {-8, -8}, {20, 0}}), AreColors({kRed, kGreen, kBlue, kBlack}));

  renderer.Owner().SetLocalAngle(90);
  renderer.Owner().SetLocalPosition(Vec2(20, 0));
  // The green point (8, 8) turns counterclockwise to (-8, 8) and moves to (12, 8); red goes from
  // (-8, 8) to (12, -8).
  EXPECT_THAT(ColorsAt({{12, 8}, {12, -8}, {-8, 0}}), AreColors({kGreen, kRed, kBlack}));
}

TEST_F(Drawing, APictureKeptAtHalfSizeRegainsItsDetailWhenShownLarger) {
  Image stripes = Image::Filled(40, 40, kBlack);
  // The rows have an even length, so even indices give white columns between black ones. With 40
  // pixels across 20 units, a white and a black column share each unit and average to 128 until
  // the view is enlarged.
  for (std::size_t index = 0; index < stripes.pixels.size(); index += 2) stripes.pixels[index] = kWhite;
  const auto texture = Texture::FromImage(stripes);
  texture->widthInUnits = 20;
  auto& square = AddSquare(kWhite);
  square.mesh.uv = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  square.material.SetTexture("_MainTex", texture);
  EXPECT_THAT(ColorsAt({{0, 0}, {1, 0}}), AreColors({{128, 128, 128}, {128, 128, 128}}));
  camera->orthographicSize = 0.5f;
  EXPECT_THAT(ColorsAt({{0, 0}, {1, 0}}), AreColors({kWhite, kBlack}));
}

TEST_F(Drawing, DepthThenTreeOrderDecidesAndMasksHide) {
  auto& red = AddSquare(kRed);
  auto& green = AddSquare(kGreen);
  // At equal depth the later object covers the earlier one; a greater depth then brings red to the
  // front.
  EXPECT_THAT(ColorsAt({{0, 0}}), AreColors({kGreen}));
  red.depth = 1;
  EXPECT_THAT(ColorsAt({{0, 0}}), AreColors({kRed}));
  red.Owner().layer = 3;
  camera->cullingMask = Camera::MaskOf(0);
  EXPECT_THAT(ColorsAt({{0, 0}}), AreColors({kGreen}));
  green.SetEnabled(false);
  EXPECT_THAT(ColorsAt({{0, 0}}), AreColors({kBlack}));
}

TEST_F(Drawing, EachBlendMixesInItsOwnWay) {
  AddSquare({100, 100, 100, 255});
  auto& top = AddSquare({200, 0, 0, 128});
  // Alpha 128 is about a half: Alpha gives 200 / 2 + 100 / 2 = 150, Additive 100 + 200 / 2 = 200.
  // Multiply ignores alpha and gives 100 * 200 / 255 = 78. Premultiplied must match Alpha for the
  // same square color.
  const std::pair<Blend, Color32> kCases[] = {{Blend::Opaque, {200, 0, 0}},
                                              {Blend::Alpha, {150, 50, 50}},
                                              {Blend::Premultiplied, {150, 50, 50}},
                                              {Blend::Additive, {200, 100, 100}},
                                              {Blend::Multiply, {78, 0, 0}}};
  for (const auto& [blend, expected] : kCases) {
    top.material = Material::Plain(blend);
    EXPECT_THAT(ColorsAt({{0, 0}}), AreColors({expected})) << static_cast<int>(blend);
  }
}

TEST_F(Drawing, AnOwnerClipsAndFadesWhatItDrawsItself) {
  struct Pane : Drawable {
    void Draw(Canvas& canvas) override {
      canvas.SetClip(Rect{0, 0, 50, 50});
      canvas.SetAlpha(0.5f);
      canvas.Draw(*Owner().Children()[0]->Get<Drawable>());
    }
  };
  Object& pane = Object::Create("Pane");
  pane.Add<Pane>().drawsDescendants = true;
  AddSquare(kRed).Owner().SetParent(&pane);
  AddSquare(kGreen).Owner().SetLocalPosition(Vec2(-30, 0));
  // Half red over black is 128. Below the clip nothing shows, so the child isn't drawn a second
  // time on its own, and the green square outside the pane is neither clipped nor faded.
  EXPECT_THAT(ColorsAt({{5, 5}, {5, -5}, {-30, 0}}), AreColors({{128, 0, 0}, kBlack, kGreen}));
}

TEST_F(Drawing, ACameraThatDoesNotClearKeepsWhatItDrewInItsTarget) {
  camera->target = Texture::CreateTarget(100, 100);
  camera->clear = Camera::Clear::None;
  Object& square = AddSquare(kRed).Owner();
  Graphics::DrawFrame();
  square.SetLocalPosition(Vec2(0, 30));
  Graphics::DrawFrame();

  Graphics::Blit(*camera->target, nullptr);
  const Image image = Graphics::ReadPixels();
  // Image rows run down, so the square moved up by 30 is at row 20, while its first place at row
  // 50 is still red.
  EXPECT_THAT((std::vector{image.At(50, 50), image.At(50, 20), image.At(50, 80)}), AreColors({kRed, kRed, kBlack}));
}

TEST_F(Drawing, MaterialsOfOneShaderKeepTheirOwnProperties) {
  WriteResource("Shaders/Flat.glsl", "uniform vec4 _Tint; void main() { fragment = _Tint; }");
  WriteResource("Flat.json", R"({"Shader":"Flat","Blend":"Opaque","Values":{"_Tint":[0,0,1,1],"_ScaleX":-1}})");
  auto& mirrored = AddSquare(kWhite);
  mirrored.material = *Resources::Load<Material>("Flat");
  mirrored.Owner().SetLocalPosition(Vec2(30, 0));
  AddSquare(kWhite).material = Material("Flat", Blend::Opaque);
  // The scale of -1 mirrors the square from x = 30 to -30. The second material never set the tint,
  // so the middle must not turn blue.
  EXPECT_THAT(ColorsAt({{-30, 0}, {30, 0}, {0, 0}}), AreColors({kBlue, kBlack, kBlack}));
}

TEST_F(Drawing, BrokenShadersAndMeshesAreSkippedAndLoggedOnce) {
  WriteResource("Shaders/Broken.glsl", "void main() { nonsense; }");
  const LogCapture log;
  auto& broken = AddSquare(kRed);
  broken.material = Material("Broken");
  // A square has four corners, numbered 0 to 3, so index 4 points past them.
  AddSquare(kGreen).mesh.triangles.back() = 4;
  EXPECT_THAT(ColorsAt({{0, 0}}), AreColors({kBlack}));
  EXPECT_FALSE(broken.material.IsSupported());
  EXPECT_EQ(log.Count("Broken"), 1);
}

TEST_F(Drawing, EveryShippedShaderCompiles) {
  for (const auto& entry :
       std::filesystem::directory_iterator(Resources::Locate("Shaders/Sprite", std::array{".glsl"})->parent_path())) {
    const std::string name = entry.path().stem();
    EXPECT_TRUE(name == "Vertex" || name == "Common" || Material(name).IsSupported()) << name;
  }
}

TEST_F(Drawing, ALineIsAsWideAsItsEndsSay) {
  auto& line = Object::Create("Line").Add<LineRenderer>();
  line.positions = {{-40, 0}, {40, 0}};
  line.startWidth = 2;
  line.endWidth = 20;
  line.widthMultiplier = 2;
  // The widths are doubled to 4 and 40. Near the start the line reaches about 2.5 to each side,
  // near the end about 19.5, and it stops at x = 40 without a cap.
  EXPECT_THAT(ColorsAt({{-38, 0}, {-38, 8}, {38, 16}, {45, 0}}), AreColors({kWhite, kBlack, kWhite, kBlack}));
}

TEST_F(Drawing, LikeGeometrySharesOneDraw) {
  for (int count = 0; count < 50; ++count) Object::Create("Light").Add<Light>();
  AddSquare(kRed);
  Canvas canvas;
  Graphics::Record(*camera, canvas);
  // Fifty lights make one batch and the square the other.
  EXPECT_EQ(canvas.Batches().size(), 2U);
}

}  // namespace
}  // namespace Kelvane
