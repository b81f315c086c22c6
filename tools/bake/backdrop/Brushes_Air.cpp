/*
 * Paints the parts of a backdrop that have no solid shape, from the sky to the beams of light.
 * Each brush reads its settings once and then hands Wash a function from a place to a
 * premultiplied pixel. Settings that vary along the panorama become functions of x and are
 * evaluated inside that function. Glow and sunbeams are blended as light with Screen, the others
 * with Wash's default.
 */
#include <cmath>

#include "bake/backdrop/Brushes.h"

namespace Kelvane::Bake {

using glm::mix;
using glm::smoothstep;
using glm::vec2;

void PaintSky(Brushwork& work) {
  auto& [line, panorama, models, dice] = work;
  line.Allow("y zenith middle horizon");
  const auto zenith = panorama.Colors(line, "zenith");
  const auto middle = panorama.Colors(line, "middle");
  const auto horizon = panorama.Colors(line, "horizon");
  const float horizonY = line.Number("y", 0);
  panorama.Wash([&](vec2 place) {
    // 0 at the horizon and 1 at half the panorama's height, wherever `y` puts the horizon.
    const float up = (place.y - horizonY) / (Panorama::kHeight / 2 - horizonY);
    // The lands' skies meet along a ragged, leaning line instead of an upright one.
    const float x = place.x + 0.35f * place.y + 110 * FractalNoise(place * vec2(0.002f, 0.008f), 3);
    // The two blends overlap: halfway up, the middle colour has fully replaced the horizon's and
    // about a quarter of the zenith is already mixed in.
    const glm::vec3 low = mix(horizon(x), middle(x), smoothstep(-0.05f, 0.5f, up));
    return Premultiplied(mix(low, zenith(x), smoothstep(0.25f, 1.0f, up)));
  });
}

void PaintStars(Brushwork& work) {
  constexpr float kApart = 26;
  auto& [line, panorama, models, dice] = work;
  line.Allow("y amount");
  const auto amount = panorama.Numbers(line, "amount");
  const float lowest = line.Number("y", 0);
  panorama.Wash([&](vec2 place) {
    const Cell star = CellNoise(place / kApart);
    // The fourth power keeps large stars rare: a hash of 0.5 gives a size of just 0.06.
    const float size = std::pow(UnitFloat(Hash(star.id + 1)), 4.0f);
    // The edges are reversed, so the shine falls from the star's centre to nothing at 0.9 to 1.9
    // units. `nearest` is measured in cells and needs kApart to become units again.
    const float shine = (0.25f + size) * smoothstep(0.9f + size, 0.0f, star.nearest * kApart);
    return Pixel(std::min(shine, 1.0f) * amount(place.x) * smoothstep(lowest, lowest + 150, place.y));
  });
}

void PaintGlow(Brushwork& work) {
  auto& [line, panorama, models, dice] = work;
  line.Allow("x y reach color amount disc spots");
  const vec2 centre(line.Number("x", 0), line.Number("y", 0));
  const float reach = line.Number("reach", 100);
  const float amount = line.Number("amount", 1);
  const float disc = line.Number("disc", 0);
  const float spots = line.Number("spots", 0);
  const glm::vec3 color = panorama.Colors(line, "color")(centre.x);
  const auto halo = [&](vec2 place) {
    const float distance = glm::distance(place, centre);
    // At a distance of `reach` about 8% of the amount is left.
    float shine = amount * std::exp(-2.5f * distance / reach);
    // Without a disc this is never true, which also keeps the division by `disc` from meeting a
    // zero.
    if (distance < disc) {
      const float face = 1 - spots * smoothstep(-0.1f, 0.3f, FractalNoise(place * 1.8f / disc, 4));
      shine = mix(shine, face, smoothstep(disc, disc - 1.5f, distance));
    }
    return Premultiplied(color, shine);
  };
  panorama.Wash(halo, Blend::Screen);
}

void PaintClouds(Brushwork& work) {
  constexpr vec2 kToSun(-9, 12);
  auto& [line, panorama, models, dice] = work;
  line.Allow("y reach size stretch amount opacity soft color shade");
  const auto amount = panorama.Numbers(line, "amount");
  const auto lit = panorama.Colors(line, "color");
  const auto shade = panorama.Colors(line, "shade");
  const float middle = line.Number("y", 0);
  const float reach = line.Number("reach", 100);
  const float opacity = line.Number("opacity", 1);
  const float softness = line.Number("soft", 0.2f);
  const vec2 size = line.Number("size", 100) * vec2(line.Number("stretch", 2), 1);
  const uint32_t seed = dice.Next();

  // Above 0 there is cloud. The last term takes away 0.5 at the middle of the band and 1 at
  // `reach` from it, so the clouds thin out upwards and downwards.
  const auto thickness = [&](vec2 place, int octaves) {
    const float astray = (place.y - middle) / reach;
    const float billows = 0.5f - RidgedNoise(place / size * vec2(3.4f, 2.2f), octaves, seed + 9);
    return FractalNoise(place / size, 3, seed) + 0.42f * billows + amount(place.x) - 0.5f * (1 + astray * astray);
  };
  panorama.Wash([&](vec2 place) {
    if (std::abs(place.y - middle) > 1.6f * reach) return Pixel(0);
    const float here = thickness(place, 5);
    if (here <= 0) return Pixel(0);
    // Two coarser samples towards the sun stand for the cloud that the light has to cross.
    const float sunward = thickness(place + kToSun, 3) + thickness(place + 2.5f * kToSun, 2);
    // With 0.4 here and 0.4 in both samples, the sum is -0.1 and the light about 0.1; with samples
    // that add up to -0.2 it is 0.4, fully lit.
    const float light = smoothstep(-0.2f, 0.3f, 0.75f * here - 0.5f * sunward);
    // Lit parts get a narrower fade, down to 55% of the softness, and so crisper edges than shaded
    // ones.
    return Premultiplied(mix(shade(place.x), lit(place.x), light),
                         opacity * smoothstep(0.0f, softness * (1 - 0.45f * light), here));
  });
}

void PaintMist(Brushwork& work) {
  auto& [line, panorama, models, dice] = work;
  line.Allow("y reach amount color");
  const auto amount = panorama.Numbers(line, "amount");
  const auto color = panorama.Colors(line, "color");
  const float middle = line.Number("y", 0);
  const float reach = line.Number("reach", 40);
  const uint32_t seed = dice.Next();
  panorama.Wash([&](vec2 place) {
    // Even if the wisps shift the band by a whole reach, less than 0.2% of the mist is left out
    // here.
    if (std::abs(place.y - middle) > 3.5f * reach) return Pixel(0);
    const float wisps = FractalNoise(place / vec2(240, 38), 4, seed);
    const float astray = (place.y - middle) / reach + wisps;
    return Premultiplied(color(place.x), std::min(amount(place.x) * std::exp(-astray * astray) * (1 + wisps), 1.0f));
  });
}

void PaintSunbeams(Brushwork& work) {
  constexpr float kSlant = 0.55f;
  auto& [line, panorama, models, dice] = work;
  line.Allow("y amount color");
  const auto amount = panorama.Numbers(line, "amount");
  const auto color = panorama.Colors(line, "color");
  const float lowest = line.Number("y", 0);
  const auto beams = [&](vec2 place) {
    // The noise sees x + kSlant * y alone, so it is constant along a beam, which moves 55 units
    // left for every 100 up.
    const float beam = smoothstep(-0.1f, 0.5f, FractalNoise({(place.x + kSlant * place.y) / 95, 0.4f}, 3));
    return Premultiplied(color(place.x), amount(place.x) * beam * smoothstep(lowest, lowest + 380, place.y));
  };
  panorama.Wash(beams, Blend::Screen);
}

}  // namespace Kelvane::Bake
