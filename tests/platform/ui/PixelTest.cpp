/*
 * Renders widgets into an offscreen display and judges the result by the pixels read back. A test
 * builds its widgets under a shared root and opens a display of the size it needs; capturing runs
 * frames first, so that changes made since the last picture are in it. Sample points are given in
 * the root's units and converted to pixels for the display now open. The text tests also watch the
 * counts of layouts and textures to see what is reused.
 */
#include "platform/core/World.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Root.h"
#include "platform/ui/Skin.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextPicture.h"
#include "tests/support/Pixels.h"
#include "tests/support/Support.h"

namespace Kelvane::ui {
namespace {

using namespace Testing;

/// The sprite "Frame": 30 units of green inside a red border of 10.
void InstallFrame() {
  Image image = Image::Filled(50, 50, kRed);
  // Walks the inner 30 by 30 square row by row: i = 31 gives row 11, column 11, which is pixel 11
  // * 50 + 11 = 561.
  for (int i = 0; i < 30 * 30; ++i) image.pixels[(10 + i / 30) * 50 + 10 + i % 30] = kGreen;
  const auto texture = Texture::FromImage(std::move(image));
  const Sprite frame{
      "Frame", {{{-25, 25}, {25, 25}, {-25, -25}, {25, -25}}}, {{{0, 1}, {1, 1}, {0, 0}, {1, 0}}}, {10, 10, 10, 10}, 1,
      texture};
  Skin::Instance().atlases.push_back(std::make_shared<Atlas>(texture, std::vector{frame}));
}

class UiPixels : public testing::Test {
 protected:
  void Open(int width, int height) {
    // Closes the old display before the next is opened; plain assignment would have both open at
    // once.
    display.reset();
    display = OffscreenDisplay::Open(width, height);
    ASSERT_NE(display, nullptr);
  }

  Image Capture() {
    RunFrames();
    return display->Capture();
  }

  std::vector<Color32> ColorsAt(std::initializer_list<Vec2> points) {
    const Image image = Capture();
    std::vector<Color32> colors;
    for (const Vec2 point : points)
      colors.push_back(image.At(ToInt(Root::ToPixel(point).x), ToInt(Root::ToPixel(point).y)));
    return colors;
  }

  Label& AddLabel(std::string_view text) {
    // The fractional centre puts the label off the pixel grid, so sharp edges can't come from a
    // lucky position.
    auto& label = AddWidget<Label>(root, "label", Anchors::Pin(kCenter, {0.3f, 0.3f}, {600, 200}));
    label.style.size = 80;
    label.SetText(text);
    return label;
  }

  std::unique_ptr<OffscreenDisplay> display;
  Object& root = Root::Create(Object::Create("Scene"));
};

TEST_F(UiPixels, AnchoredFramesKeepTheirBorderOnAnyDisplay) {
  InstallFrame();
  AddWidget<SpriteWidget>(root, "frame", Anchors::Fill(20)).SetSpriteName("Frame");
  for (const auto& [pixels, units] :
       {std::pair{Vec2(1280, 720), Vec2(1280, 720)}, {Vec2(1024, 768), Vec2(1120, 840)}}) {
    Open(ToInt(pixels.x), ToInt(pixels.y));
    const Vec2 corner = units / 2.0f;
    // The frame starts 20 units in and its border is 10 wide: 15 from the corner is outside, 25 is
    // on the border and 60 is inside. On the second display a unit is 1024 / 1120, about 0.91
    // pixels, and the same points must still match.
    EXPECT_THAT(ColorsAt({corner - 15.0f, corner - 25.0f, corner - 60.0f, 25.0f - corner, {0, corner.y - 25}}),
                AreColors({kBlack, kRed, kGreen, kRed, kRed}));
  }
}

TEST_F(UiPixels, APanelFadesAndClipsWidgetsAndOtherDrawables) {
  Open(1280, 720);
  auto& panel = AddWidget<Panel>(root, "panel", Anchors::Pin(kCenter, {}, Vec2(100)));
  panel.clips = true;
  panel.color.a = 0.5f;
  AddWidget<TextureWidget>(panel.Owner(), "left", Anchors::Pin(kCenter, {-50, 0}, Vec2(40))).color = kBlue;
  Object& right = panel.Owner().CreateChild("right");
  right.SetLocalPosition(Vec2(50, 0));
  right.Add<MeshRenderer>().mesh = {.vertices = {{-20, -20, 0}, {20, -20, 0}, {0, 40, 0}}, .triangles = {0, 1, 2}};

  // The panel ends at -50 and 50, halfway through both children, so the outer point of each pair
  // is cut away. The inner ones show blue and white at half strength over black, 255 / 2 rounded
  // to 128. The mesh is no widget, yet it obeys the panel too.
  EXPECT_THAT(ColorsAt({{-55, 0}, {-45, 0}, {45, 0}, {55, 0}}),
              AreColors({kBlack, {0, 0, 128}, {128, 128, 128}, kBlack}));
}

TEST_F(UiPixels, MarkupColoursOutlinesAndSymbolsAreDrawn) {
  Open(1280, 720);
  InstallFrame();
  Label& label = AddLabel("H[0000ff]H[-][Frame]");
  label.color = Color32{255, 255, 0};
  label.style.outline = 4;
  label.style.outlineColor = kWhite;

  const Image image = Capture();
  std::vector<Color32> seen;
  for (int x = 0; x < image.width; ++x) {
    for (const Color32 color : {Color32{255, 255, 0}, kBlue, kWhite, kRed, kGreen}) {
      // Records a colour where it first appears from left to right. Exact matching passes over the
      // blended pixels at the edges.
      if (image.At(x, 360) == color && std::ranges::count(seen, color) == 0) seen.push_back(color);
    }
  }
  EXPECT_THAT(seen, AreColors({kWhite, {255, 255, 0}, kBlue, kRed, kGreen}));
}

TEST_F(UiPixels, TextIsSharpAtAnySizeAndLaidOutOnce) {
  AddLabel("I");
  for (const int height : {720, 1000, 2160}) {
    Open(height * 16 / 9, height);
    const Image image = Capture();
    int solid = 0;
    int soft = 0;
    for (int x = 0; x < image.width; ++x) {
      const int level = image.At(x, height / 2).r;
      solid += level >= 250;
      // A sharp stem has at most one partly covered column on each side, hence the limit of 2 at
      // each height.
      soft += level > 5 && level < 250;
    }
    EXPECT_GT(solid, height / 150) << height;
    EXPECT_LE(soft, 2) << height;
  }
  // Three displays of different heights have shared one layout, so a change of resolution must not
  // lay the text out again.
  EXPECT_EQ(TextLayout::Count(), 1);
}

TEST_F(UiPixels, ACounterDoesNotKeepATextureForEveryValueItShowed) {
  Open(320, 180);
  AddLabel("Title");
  Label& counter = AddLabel("");
  Capture();
  const std::int64_t layouts = TextLayout::Count();
  for (int value = 0; value < 300; ++value) {
    counter.SetText(std::to_string(value));
    // Capturing inside the loop has each value really drawn; setting the text 300 times and
    // drawing once would not put the textures to the test.
    Capture();
  }
  EXPECT_EQ(TextLayout::Count(), layouts + 300);
  EXPECT_LE(TextPicture::CountTextures(), 70U);
  // The labels still shown keep theirs: neither is laid out or painted again.
  const std::size_t textures = TextPicture::CountTextures();
  Capture();
  Capture();
  EXPECT_EQ(TextLayout::Count(), layouts + 300);
  EXPECT_EQ(TextPicture::CountTextures(), textures);
}

}  // namespace
}  // namespace Kelvane::ui
