// For tests that look at what is drawn: a small offscreen display with one pixel for each world unit.
#pragma once

#include <gmock/gmock.h>

#include "platform/core/Object.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/OffscreenDisplay.h"

namespace Kelvane {

inline void PrintTo(Color32 color, std::ostream* out) { *out << +color.r << "/" << +color.g << "/" << +color.b; }

namespace Testing {

inline constexpr Color32 kBlack{0, 0, 0};
inline constexpr Color32 kWhite{255, 255, 255};
inline constexpr Color32 kRed{255, 0, 0};
inline constexpr Color32 kGreen{0, 255, 0};
inline constexpr Color32 kBlue{0, 0, 255};

MATCHER(IsAboutThatColor, "") {
  const auto [a, b] = arg;
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 3;
}

inline auto AreColors(const std::vector<Color32>& colors) { return testing::Pointwise(IsAboutThatColor(), colors); }

class PixelTest : public testing::Test {
 protected:
  static constexpr int kSide = 100;

  void SetUp() override {
    ASSERT_NE(display, nullptr);
    camera->fit.height = kSide;
  }

  /// 20 units wide, around the origin.
  static MeshRenderer& AddSquare(Color32 color) {
    auto& square = Object::Create("Square").Add<MeshRenderer>();
    square.mesh.vertices = {{-10, 10, 0}, {10, 10, 0}, {-10, -10, 0}, {10, -10, 0}};
    square.mesh.colors.assign(4, color);
    square.mesh.triangles = {0, 1, 2, 2, 1, 3};
    return square;
  }

  /// Draws a frame and reads it at points of the world.
  std::vector<Color32> ColorsAt(std::initializer_list<glm::ivec2> points) {
    const Image image = display->Capture();
    std::vector<Color32> colors;
    for (const glm::ivec2 point : points) colors.push_back(image.At(kSide / 2 + point.x, kSide / 2 - point.y));
    return colors;
  }

  std::unique_ptr<OffscreenDisplay> display = OffscreenDisplay::Open(kSide, kSide);
  Handle<Camera> camera = Object::Create("Camera").Add<Camera>();
};

}  // namespace Testing
}  // namespace Kelvane
