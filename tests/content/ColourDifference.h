// How far apart two colours look to a person: the CIEDE2000 difference of their CIELAB values (D65 white).
#pragma once

#include <cmath>
#include <numbers>

#include "platform/core/Math.h"

namespace Kelvane::Testing {

// L runs from 0 for black to 100 for white; a and b are both about 0 for a gray.
struct Lab {
  double L = 0;
  double a = 0;
  double b = 0;
};

/// An sRGB colour, by way of linear light and XYZ.
inline Lab LabOf(Color color) {
  // Undoes the sRGB curve for a channel from 0 to 1; 0.5 becomes about 0.214.
  const auto linear = [](float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(color.r), g = linear(color.g), b = linear(color.b);
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  // These are the row sums of the matrix above, so white gives ratios of 1 and comes out as L=100
  // with a and b at 0. Change them together.
  constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;
  constexpr double kEdge = 6.0 / 29.0;
  const auto f = [](double t) {
    // Both branches give 6/29 at the edge, so the curve has no jump. At 0 the line gives 4/29,
    // which makes L exactly 0.
    return t > kEdge * kEdge * kEdge ? std::cbrt(t) : t / (3 * kEdge * kEdge) + 4.0 / 29.0;
  };
  const double fx = f(x / kWhiteX), fy = f(y / kWhiteY), fz = f(z / kWhiteZ);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double ColourDifference(const Lab& one, const Lab& two) {
  constexpr double kPi = std::numbers::pi;
  const auto radians = [](double degrees) { return degrees * kPi / 180; };
  const auto degrees = [](double angle) { return angle * 180 / kPi; };
  const auto pow7 = [](double v) { return std::pow(v, 7); };
  constexpr double k25pow7 = 6103515625.0;

  // Chroma is stretched along a* for near-neutral colours, where the eye is more sensitive to it.
  const double meanChroma = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
  // Runs from 1.5 for grays down towards 1 for strong colours. At a mean chroma of 25 the quotient
  // is one half and the stretch about 1.15.
  const double stretch = 1 + 0.5 * (1 - std::sqrt(pow7(meanChroma) / (pow7(meanChroma) + k25pow7)));
  const double a1 = stretch * one.a, a2 = stretch * two.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
  const auto hue = [&](double a, double b) {
    // atan2 gives -180 to 180; this moves it to 0 up to 360. A colour without chroma has no hue
    // and gets 0.
    return a == 0 && b == 0 ? 0.0 : std::fmod(degrees(std::atan2(b, a)) + 360, 360);
  };
  const double h1 = hue(a1, one.b), h2 = hue(a2, two.b);
  const bool neutral = c1 * c2 == 0;

  double hueStep = neutral ? 0 : h2 - h1;
  // Takes the short way round the circle: from 350 to 10 the step is -340, which becomes 20.
  if (hueStep > 180) hueStep -= 360;
  if (hueStep < -180) hueStep += 360;
  const double deltaL = two.L - one.L;
  const double deltaC = c2 - c1;
  const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(radians(hueStep / 2));

  const double meanL = (one.L + two.L) / 2;
  const double meanC = (c1 + c2) / 2;
  double meanH = h1 + h2;
  // The mean must lie on the short arc. Hues 200 and 10 are 190 apart with a sum of 210, so the
  // mean is (210+360)/2=285, not 105. If one colour is neutral its hue is 0, and the sum is
  // already the other's hue.
  if (!neutral) meanH = std::abs(h1 - h2) <= 180 ? meanH / 2 : (meanH < 360 ? meanH + 360 : meanH - 360) / 2;

  const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                   0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
  const double blueTurn = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  // Matters near hue 275, where blueTurn peaks at 30, and fades away from it. It ties the chroma
  // and hue differences together in the last term below.
  const double rotation = -2 * std::sqrt(pow7(meanC) / (pow7(meanC) + k25pow7)) * std::sin(radians(2 * blueTurn));
  const double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
  const double sC = 1 + 0.045 * meanC;
  const double sH = 1 + 0.015 * meanC * t;

  const double l = deltaL / sL, c = deltaC / sC, h = deltaH / sH;
  return std::sqrt(l * l + c * c + h * h + rotation * c * h);
}

inline double ColourDifference(Color one, Color two) { return ColourDifference(LabOf(one), LabOf(two)); }

}  // namespace Kelvane::Testing
