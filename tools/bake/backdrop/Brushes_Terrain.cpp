/*
 * Paints land as strips of noise-shaped ground, and grass as single blades on top of the picture.
 * Terrain goes through each column from the near edge to the far one and fills the pixels that
 * rise above what it has painted there. Its shape, colour and water are functions of the spot and
 * one seed, so columns can be worked out independently. Pools mirror the panorama as it was before
 * the strip, so the order of the script's lines matters.
 */
#include <algorithm>
#include <cmath>

#include "bake/backdrop/Brushes.h"

namespace Kelvane::Bake {
namespace {

using glm::mix;
using glm::smoothstep;
using glm::vec2;
using glm::vec3;

constexpr vec3 kToSun(-0.72f, 0.6f, -0.35f);
constexpr vec3 kSunlight(1.16f, 1.08f, 0.94f);
constexpr vec3 kSkylight(0.52f, 0.57f, 0.76f);
constexpr vec3 kSnow(0.97f, 0.97f, 1);

/// A strip of land seen from the side and a little above. A spot on it is (x, distance from the strip's near edge).
class Terrain {
 public:
  // The seed is drawn once here; painting then needs no dice, and the order in which the columns
  // run can't change the result.
  explicit Terrain(Brushwork& work)
      : _panorama(work.panorama),
        _nearY(work.line.Number("near", 0)),
        _farY(work.line.Number("far", 0)),
        _depth(work.line.Number("depth", 300)),
        _size(work.line.Number("size", 300)),
        _nearHaze(work.line.Number("haze", 0)),
        _farHaze(work.line.Number("farHaze", _nearHaze)),
        _height(_panorama.Numbers(work.line, "height")),
        _crags(_panorama.Numbers(work.line, "crags")),
        _snow(_panorama.Numbers(work.line, "snow")),
        _pools(_panorama.Numbers(work.line, "pools")),
        _color(_panorama.Colors(work.line, "color")),
        _patches(_panorama.Colors(work.line, "patches")),
        _water(_panorama.Colors(work.line, "water", "#000000")),
        _seed(work.dice.Next()) {}

  /// Walks away from the viewer and paints whatever rises above all that came before.
  void PaintColumn(int column, Image& image) const {
    const float x = _panorama.ToPlace(column, 0).x;
    // Rows count downwards, so the skyline starts at the bottom edge and moves to smaller numbers.
    auto skyline = static_cast<float>(image.Height());
    for (float distance = 0; distance < _depth; distance += kStep) {
      const vec2 spot(x, distance);
      const float height = Height(spot);
      // Clamped at row 0, so that peaks beyond the top edge don't write outside the image.
      const float top = std::max(_panorama.ToPixel({x, mix(_nearY, _farY, distance / _depth) + height}).y, 0.0f);
      if (top >= skyline) continue;
      const Pixel color = Premultiplied(Flooded(Color(spot, height), spot));
      for (float row = std::floor(top); row < skyline; ++row) {
        // Adds the share of the row that this slice covers. From a top of 10.25 to a skyline of
        // 12.5, rows 10, 11 and 12 get 0.75, 1 and 0.5. The next slice ends at 10.25 and adds the
        // missing quarter of row 10, so the image must start out transparent.
        image.At(column, static_cast<int>(row)) += color * (std::min(skyline, row + 1) - std::max(top, row));
      }
      skyline = top;
    }
  }

 private:
  static constexpr float kStep = 1;

  float Height(vec2 spot) const {
    const vec2 p = spot / _size;
    float shape = 0.5f + 0.9f * FractalNoise(p, 2, _seed);
    if (const float crags = _crags(spot.x); crags > 0) {
      // A second noise shifts the ridges about, so that they don't run smoothly; the finer gullies
      // then cut into them.
      const float massif = RidgedNoise(p + 0.12f * Noise(p * 2.0f, _seed + 3), 2, _seed);
      const float gullies = RidgedNoise(p * 4.5f, 4, _seed + 4);
      shape = mix(shape, massif * (0.82f + 0.3f * gullies), crags);
    }
    // The land starts flat at the near edge and has its full height from 60% of the depth on: from
    // 180 in a strip of 300.
    return _height(spot.x) * shape * smoothstep(0.0f, 0.6f * _depth, spot.y);
  }

  vec3 Color(vec2 spot, float height) const {
    // Slopes come from the height one unit further in x and in distance. Flat ground has a
    // normal.y of 1, a slope of 45 degrees 0.71.
    const vec3 normal = glm::normalize(vec3(height - Height(spot + vec2(1, 0)), 1, height - Height(spot + vec2(0, 1))));
    const float grain = FractalNoise(spot / 9.0f, 3, _seed + 5);
    const float patchiness = FractalNoise(spot / (0.45f * _size), 5, _seed + 6);
    // Steep ground shows the patch colour. At a patchiness of 0, flat land takes about 17% of it
    // and a slope of 45 degrees all of it.
    const float bare = smoothstep(-0.12f, 0.2f, patchiness + 0.9f * (0.85f - normal.y) + 0.1f);
    vec3 ground = mix(_color(spot.x), _patches(spot.x), bare) * (1 + 0.16f * grain);

    // The lower bound avoids a division by zero where the land has no height.
    const float altitude = height / std::max(_height(spot.x), 1.0f);
    // Snow lies lower on flat ground: for a snow of 0.5 and no patchiness the line is at 0.55 of
    // the height there, and at about 0.70 on a slope of 45 degrees.
    const float snowline = 1.2f - _snow(spot.x) + 0.5f * patchiness + 0.5f * (0.7f - normal.y);
    if (_snow(spot.x) > 0) ground = mix(ground, kSnow, smoothstep(snowline, snowline + 0.05f, altitude));

    const vec3 lit = ground * mix(kSkylight, kSunlight, smoothstep(0.05f, 0.75f, glm::dot(normal, kToSun)));
    // Haze gathers in the valleys.
    const float haze = mix(_nearHaze, _farHaze, spot.y / _depth);
    const float lowness = _crags(spot.x) * smoothstep(0.6f, 0.0f, altitude);
    // At the foot of full crags a haze of 0.2 becomes 0.64; from 60% of the height upwards it
    // stays 0.2.
    return _panorama.InAir(lit, spot.x, mix(haze, 1.0f, 0.55f * lowness));
  }

  /// What has been painted above the far shore, upside down and shivering.
  Pixel Reflection(vec2 spot, float ripples) const {
    constexpr float kStrength = 0.72f;
    constexpr float kSquash = 1.7f;
    // How far the spot lies below the far shore on the picture. With near at -100 and far at 0,
    // the middle of the strip is 50 below and mirrors what is 85 above, because kSquash compresses
    // the reflection.
    const float belowShore = (_farY - _nearY) * (1 - spot.y / _depth);
    const vec2 seen(spot.x + 7 * ripples, _farY + kSquash * belowShore + 9 * ripples);
    return kStrength * _panorama.image.Sample(_panorama.ToPixel(seen));
  }

  vec3 Flooded(vec3 land, vec2 spot) const {
    const float depth = _pools(spot.x) - 0.6f + FractalNoise(spot / (0.6f * _size), 4, _seed + 8);
    // No pools means no water, however high the noise goes. Down to 0.06 below the waterline the
    // ground goes on to be darkened as a wet bank.
    if (_pools(spot.x) <= 0 || depth < -0.06f) return land;
    const float ripples = Noise(spot / vec2(46, 5), _seed);
    const Pixel mirrored = Reflection(spot, ripples);
    // An opaque reflection has an alpha of 0.72, so 28% of the water's own colour shows through;
    // where nothing was painted above, that colour is all there is.
    const vec3 surface = _water(spot.x) * (1 - mirrored.a) + vec3(mirrored);
    const vec3 water = surface * (0.66f + 0.34f * smoothstep(0.0f, 0.1f, depth) + 0.04f * ripples);
    const vec3 bank = land * mix(1.0f, 0.62f, smoothstep(-0.06f, 0.0f, depth));
    return mix(bank, water, smoothstep(0.0f, 0.012f, depth));
  }

  const Panorama& _panorama;
  // Members are initialized in the order of declaration: _farHaze falls back on _nearHaze, and the
  // functions below come from _panorama, so those must stay ahead.
  float _nearY, _farY, _depth, _size, _nearHaze, _farHaze;
  Varying<float> _height, _crags, _snow, _pools;
  Varying<vec3> _color, _patches, _water;
  uint32_t _seed;
};

struct Blade {
  vec2 root;
  float height, lean;
  vec3 rootColor, tipColor;
};

/// In pixels.
void DrawBlade(const Blade& blade, Image& image) {
  for (float up = 0; up < blade.height; ++up) {
    const float t = up / blade.height;
    // The bend grows with the square of the way up: a blade 20 high with a lean of 0.4 is 2 pixels
    // aside at half its height and nearly 8 at the tip.
    const float middle = blade.root.x + blade.lean * blade.height * t * t;
    const float halfWidth = (0.45f + 0.03f * blade.height) * (1 - t * t);
    const vec3 color = mix(blade.rootColor, blade.tipColor, t);
    const int y = static_cast<int>(blade.root.y - up);
    for (float x = std::floor(middle - halfWidth); x < middle + halfWidth; ++x) {
      if (!image.Contains(static_cast<int>(x), y)) continue;
      // The share of this pixel's width that the blade covers, which smooths edges and keeps
      // blades thinner than a pixel visible.
      const float cover = std::min(middle + halfWidth, x + 1) - std::max(middle - halfWidth, x);
      Pixel& pixel = image.At(static_cast<int>(x), y);
      // The lowest 30% fades in, so the blade grows out of the ground without a hard foot.
      pixel = Over(Premultiplied(color, cover * smoothstep(0.0f, 0.3f, t)), pixel);
    }
  }
}

}  // namespace

void PaintTerrain(Brushwork& work) {
  work.line.Allow("near far depth size haze farHaze height crags snow pools color patches water");
  const Terrain terrain(work);
  // A separate image, because the reflections read the panorama while the columns are being
  // painted. Each column writes to its own pixels alone.
  Image land(work.panorama.image.Width(), work.panorama.image.Height());
  ParallelFor(land.Width(), [&](int column) { terrain.PaintColumn(column, land); });
  work.panorama.image.Draw(land);
}

void PaintGrass(Brushwork& work) {
  constexpr int kBladesInTuft = 7;
  auto& [line, panorama, models, dice] = work;
  line.Allow("near far count height amount color tips");
  const auto amount = panorama.Numbers(line, "amount", "1");
  const auto color = panorama.Colors(line, "color");
  const auto tips = panorama.Colors(line, "tips");
  const float halfWidth = -panorama.ToPlace(0, 0).x;
  const float count = line.Number("count", 0);

  for (float tuft = 0; tuft < count; ++tuft) {
    // Tufts go from far to near, so that nearer ones are drawn over those behind. With a count of
    // 0 the loop, and this division, never runs.
    const float nearness = tuft / count;
    const vec2 place(dice.Range(-halfWidth, halfWidth), mix(line.Number("far", 0), line.Number("near", 0), nearness));
    const float lushness = FractalNoise(place / vec2(170, 42), 3);
    if (!dice.Chance(amount(place.x) * smoothstep(-0.3f, 0.15f, lushness))) continue;
    // Nearer tufts are taller: the factor runs from 0.6 at the far edge to almost 1.6 at the near
    // one.
    const float height = line.Roll("height", 10, dice) * (0.6f + nearness) * panorama.density;
    const float tone = dice.Range(0.88f, 1.08f) + 0.3f * lushness;
    for (int i = 0; i < kBladesInTuft; ++i) {
      const float side = dice.Range(-1, 1);
      // `side` both moves the root and tilts the blade, so a tuft fans out: the lean runs from
      // -0.4 on the left to 0.7 on the right.
      DrawBlade({.root = panorama.ToPixel(place) + vec2(side * height * 0.25f, 0),
                 .height = height * dice.Range(0.6f, 1.15f),
                 .lean = 0.15f + 0.55f * side,
                 .rootColor = panorama.InAir(color(place.x) * tone, place.x, 0),
                 .tipColor = panorama.InAir(tips(place.x) * tone, place.x, 0)},
                panorama.image);
    }
  }
}

}  // namespace Kelvane::Bake
