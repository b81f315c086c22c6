/*
 * Draws a figure in several passes over one frame of pixels. Run first exposes the pixels in
 * parallel, then darkens hollows from the openness of their neighbours, and after that makes the
 * outline, the ground shadow and the halo. The order matters: darkening needs the neighbours'
 * samples, and the halo also updates the owner and glow images, from which `extra` is made last.
 * Camera maps between pixels and the figure's own space, where the tracer and the lighting work
 * too.
 */
#include "bake/figures/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/figures/Lighting.h"

namespace Kelvane::Bake::Figures {
namespace {

using glm::vec2;
using glm::vec3;

constexpr vec3 kInk = Rgb(0x1c120e);
constexpr float kInkOpacity = 0.82f;
constexpr vec3 kShadowColor = Rgb(0x0e0c1a);
constexpr float kHaloStrength = 1.0f;
constexpr float kEyeDistance = 600;
/// A square of this many pixels a side shares out one evenly spread set of random rays.
constexpr int kTile = 4;

float Brightness(vec3 color) { return (color.r + color.g + color.b) / 3; }

/// A parallel projection, in the figure's own space.
class Camera {
 public:
  // The camera goes round a figure that stays put, so its axes get the inverse turn. With no turn
  // and an elevation of 0, right is +x, down is -y and the eye looks along -z.
  explicit Camera(const Shot& shot)
      : turn(glm::rotate(glm::mat4(1), glm::radians(shot.turn), {0, 1, 0})), _pixelsPerUnit(shot.pixelsPerUnit) {
    const float rise = glm::radians(shot.elevation);
    _right = vec3(1, 0, 0) * turn;
    _down = vec3(0, -std::cos(rise), std::sin(rise)) * turn;
    toEye = vec3(0, std::sin(rise), std::cos(rise)) * turn;
  }

  /// In pixels from the origin, y down.
  vec2 Project(vec3 point) const { return vec2(glm::dot(point, _right), glm::dot(point, _down)) * _pixelsPerUnit; }
  vec3 Eye(vec2 pixel) const { return (_right * pixel.x + _down * pixel.y) / _pixelsPerUnit + toEye * kEyeDistance; }
  // A ray descends by toEye.y per unit: from a height of 300 at 0.5 the ground is 600 away. A view
  // that is level or from below has no ground ahead and gets a fixed limit.
  float DistanceToGround(vec3 eye) const { return toEye.y > 0 ? std::max(eye.y / toEye.y, 0.0f) : 2 * kEyeDistance; }

  glm::mat3 turn;
  vec3 toEye;

 private:
  float _pixelsPerUnit;
  vec3 _right;
  vec3 _down;
};

class Exposure {
 public:
  Exposure(const Figure& figure, const Shot& shot)
      : _shot(shot),
        _camera(shot),
        _tracer(figure),
        _lighting(figure, _tracer, _camera.turn, _camera.toEye, shot.occlusionReach),
        _glows(std::ranges::any_of(figure.pieces,
                                   [](const auto& p) { return p.finish.glow > 0 || p.finish.veins != vec3(0); })),
        _frame(Frame()),
        _figure(_frame.width, _frame.height),
        _glow(_figure),
        _owned(_figure),
        _ownedGlow(_figure),
        _shelters(_figure.Pixels().size()) {}

  Rendering Run() {
    // Expose writes to its own pixel alone, so the rows need no lock.
    ParallelFor(_frame.height, [this](int y) {
      for (int x = 0; x < _frame.width; ++x) Expose(x, y);
    });
    for (int y = 0; y < _frame.height; ++y) {
      for (int x = 0; x < _frame.width; ++x) DarkenHollows(x, y);
    }
    Rendering rendering{Outlined(), Shadow(), {}, -vec2(_frame.x, _frame.y)};
    if (_glows) AddHalo(rendering.figure);
    // Red is the owner's share of a pixel's brightness and green the glowing share. This must
    // follow AddHalo, which changes all three images read here.
    rendering.extra = Image::Generate(_frame.width, _frame.height, [&](int x, int y) {
      const float whole = std::max(Brightness(rendering.figure.At(x, y)), 1e-4f);
      const vec2 shares = vec2(Brightness(_owned.At(x, y)), Brightness(_glow.At(x, y))) / whole;
      return Pixel(glm::min(shares, 1.0f), 0, 1);
    });
    return rendering;
  }

 private:
  /// Like a pixel's colour, the first two are weighted by how much of it the figure covers.
  struct Shelter {
    vec3 sheltered{0};
    float openness = 0;
    float depth = -kEyeDistance;
  };

  PixelRect Frame() const {
    vec2 low(kEyeDistance * _shot.pixelsPerUnit);
    vec2 high = -low;
    const auto include = [&](vec2 pixel, float margin) {
      low = glm::min(low, pixel - margin);
      high = glm::max(high, pixel + margin);
    };
    if (const auto& window = _shot.window) {
      include(vec2(window->x, -window->y) * _shot.pixelsPerUnit, 0);
      include(vec2(window->z, -window->w) * _shot.pixelsPerUnit, 0);
    } else {
      // Leaves room for the outline and the blur of the halo: an outline of 1 without glow gives 3
      // pixels, and a halo of 2 units at 10 pixels per unit adds 50.
      const float margin = 2 + _shot.outline + (_glows ? 2.5f * _shot.halo * _shot.pixelsPerUnit : 0);
      const float shadowMargin = 4 + 0.8f * _shot.occlusionReach * _shot.pixelsPerUnit;
      for (vec3 point : _tracer.Points()) {
        point.y = std::max(point.y, 0.0f);
        include(_camera.Project(point), margin);
        if (_shot.shadow) include(_camera.Project(_lighting.ShadowOf(point)), shadowMargin);
      }
    }
    const glm::ivec2 corner(glm::floor(low));
    const glm::ivec2 size = glm::ivec2(glm::ceil(high)) - corner;
    return {corner.x, corner.y, size.x, size.y};
  }

  /// Calls `visit(eye, distanceToGround, sequence)` for evenly spread points of a pixel. The random rays follow the
  /// pixel's place from the origin, so that what stands still in an animation does not shimmer.
  template <typename Visit>
  void ForEachSample(int x, int y, int across, Visit visit) const {
    const glm::ivec2 pixel(x + _frame.x, y + _frame.y);
    const int count = across * across;
    // Pixel (5, 2) is (1, 2) in its tile, so with 4 samples it takes the numbers 36 to 39. The
    // mask works for negative pixels too: -1 & 3 is 3.
    const auto first = static_cast<unsigned>(((pixel.x & (kTile - 1)) + (pixel.y & (kTile - 1)) * kTile) * count);
    for (int i = 0; i < count; ++i) {
      // Divides the pixel into `count` columns and `count` rows and uses each of them once. With
      // `across` 2 the rows are 1, 3, 0, 2, which smooths nearly level and nearly upright edges
      // better than a plain grid.
      const vec2 inside = (vec2(i, i % across * across + (across - 1 - i / across)) + 0.5f) / static_cast<float>(count);
      const vec3 eye = _camera.Eye(vec2(pixel) + inside);
      visit(eye, _camera.DistanceToGround(eye), first + i);
    }
  }

  Shelter& ShelterAt(int x, int y) { return _shelters[static_cast<size_t>(y) * _frame.width + x]; }

  void Expose(int x, int y) {
    const auto count = static_cast<unsigned>(_shot.samples * _shot.samples);
    const float weight = 1.0f / static_cast<float>(count);
    Shelter& shelter = ShelterAt(x, y);
    ForEachSample(x, y, _shot.samples, [&](vec3 eye, float reach, unsigned sequence) {
      const std::optional<Tracer::Hit> hit = _tracer.Trace(eye, -_camera.toEye, reach);
      // A miss still counts in the weight, so alpha becomes the covered share and the colours stay
      // premultiplied by it.
      if (!hit) return;
      // The sun's numbers repeat from pixel to pixel, while the sky's differ across a tile for
      // OpennessAround to average. Adding 1 skips number 0, the middle of the disc.
      const Lighting::Shade shade = _lighting.ShadeHit(*hit, sequence % count + 1, sequence);
      const Pixel sample = Pixel(shade.inTheOpen, 1) * weight;
      _figure.At(x, y) += sample;
      _owned.At(x, y) += sample * shade.owner;
      _glow.At(x, y) += sample * shade.glow;
      _ownedGlow.At(x, y) += sample * shade.glow * shade.owner;
      shelter.sheltered += shade.sheltered * weight;
      shelter.openness += shade.openness * weight;
      shelter.depth = std::max(shelter.depth, glm::dot(hit->position, _camera.toEye));
    });
  }

  /// The mean over one whole tile of the ray pattern, without the pixels that show something nearer or farther.
  float OpennessAround(int x, int y) {
    constexpr int kReach = kTile / 2;
    const float depth = ShelterAt(x, y).depth;
    const float tolerance = 2 * kTile / _shot.pixelsPerUnit;
    vec2 sum(0);
    for (int dy = -kReach; dy <= kReach; ++dy) {
      for (int dx = -kReach; dx <= kReach; ++dx) {
        if (!_figure.Contains(x + dx, y + dy)) continue;
        const Shelter& other = ShelterAt(x + dx, y + dy);
        const float nearness = std::max(1 - std::abs(other.depth - depth) / tolerance, 0.0f);
        // The window is 5 pixels wide with half weight at its rim, and 0.5 + 1 + 1 + 1 + 0.5 = 4,
        // so each place in a tile counts equally, depth aside.
        const float weight = (std::abs(dx) == kReach ? 0.5f : 1) * (std::abs(dy) == kReach ? 0.5f : 1) * nearness;
        sum += vec2(other.openness, _figure.At(x + dx, y + dy).a) * weight;
      }
    }
    // The pixel itself has full nearness and DarkenHollows has checked its alpha, so the divisor
    // is not zero.
    return sum.x / sum.y;
  }

  void DarkenHollows(int x, int y) {
    Pixel& pixel = _figure.At(x, y);
    if (pixel.a == 0) return;
    const vec3 color = glm::mix(ShelterAt(x, y).sheltered, vec3(pixel), std::pow(OpennessAround(x, y), 0.8f));
    // The owner's image is dimmed in step, or its share in `extra` would grow in hollows. The
    // figure's alpha stays as it is, since neighbours still read it.
    const float dimming = Brightness(color) / std::max(Brightness(pixel), 1e-4f);
    _owned.At(x, y) *= Pixel(vec3(dimming), 1);
    pixel = Pixel(color, pixel.a);
  }

  Image Outlined() const {
    if (_shot.outline <= 0) return _figure;
    const int reach = static_cast<int>(std::ceil(_shot.outline));
    return Image::Generate(_frame.width, _frame.height, [&](int x, int y) {
      float ink = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          // Subtracting the glow leaves shining parts without ink. With an outline of 1.5, ink is
          // full at a distance of 1 and half at 2.
          const float solid = _figure.Clamped(x + dx, y + dy).a - _glow.Clamped(x + dx, y + dy).a;
          ink = std::max(ink, solid * std::clamp(_shot.outline + 1 - glm::length(vec2(dx, dy)), 0.0f, 1.0f));
        }
      }
      return Over(_figure.At(x, y), Premultiplied(kInk, ink * kInkOpacity));
    });
  }

  // A shadow is soft, so it is traced at half the size.
  Image Shadow() const {
    constexpr int kSamples = 3;
    constexpr float kFaintest = 0.05f;
    if (!_shot.shadow) return {_frame.width, _frame.height};
    const Image small = Image::Generate((_frame.width + 1) / 2, (_frame.height + 1) / 2, [&](int x, int y) {
                          float darkness = 0;
                          ForEachSample(x * 2, y * 2, kSamples, [&](vec3 eye, float reach, unsigned sequence) {
                            darkness +=
                                _lighting.GroundShadow(eye - _camera.toEye * reach, sequence) / (kSamples * kSamples);
                          });
                          return Pixel(darkness);
                        }).Blurred(0.6f + 0.16f * _shot.pixelsPerUnit);
    return Image::Generate(_frame.width, _frame.height, [&](int x, int y) {
      // Taking off 0.05 cuts the faint rim of the blur down to nothing.
      return Premultiplied(kShadowColor, std::max(small.Sample((vec2(x, y) + 1.0f) / 2.0f).a - kFaintest, 0.0f));
    });
  }

  void AddHalo(Image& picture) {
    const Image halo = _glow.Blurred(_shot.halo * _shot.pixelsPerUnit);
    const Image ownedHalo = _ownedGlow.Blurred(_shot.halo * _shot.pixelsPerUnit);
    for (size_t i = 0; i < halo.Pixels().size(); ++i) {
      const float ownedShare = ownedHalo.Pixels()[i].a / std::max(halo.Pixels()[i].a, 1e-5f);
      const Pixel light = halo.Pixels()[i] * kHaloStrength;
      Pixel& pixel = picture.Pixels()[i];
      // Adds less the brighter the pixel is and the more the figure covers it: light of 0.4 on an
      // opaque 0.5 adds 0.4 * 0.5 * 0.3 = 0.06.
      const Pixel added = light * (1.0f - pixel) * (1 - 0.7f * pixel.a);
      pixel += added;
      _owned.Pixels()[i] += added * ownedShare;
      _glow.Pixels()[i] += light * (1.0f - _glow.Pixels()[i]);
    }
  }

  // Members are initialised in the order they are declared: Frame needs the camera, the tracer,
  // the lighting and `_glows`, and the images need the frame's size.
  const Shot& _shot;
  const Camera _camera;
  const Tracer _tracer;
  const Lighting _lighting;
  const bool _glows;
  const PixelRect _frame;
  Image _figure;
  Image _glow;
  Image _owned;
  Image _ownedGlow;
  std::vector<Shelter> _shelters;
};

}  // namespace

AtlasSprite Rendering::Sprite(std::string name, float spritePixelsPerUnit) const {
  AtlasSprite sprite{
      .name = std::move(name), .image = shadow, .pixelsPerUnit = spritePixelsPerUnit, .pivot = pivot, .extra = extra};
  sprite.image.Draw(figure);
  sprite.Trim();
  return sprite;
}

Rendering Render(const Figure& figure, const Shot& shot) { return Exposure(figure, shot).Run(); }

Image Tinted(const AtlasSprite& sprite, vec3 ownerColor) {
  return Image::Generate(sprite.image.Width(), sprite.image.Height(), [&](int x, int y) {
    // A share of 0 leaves the colour, 1 multiplies it by the owner's, and 0.5 goes halfway. Alpha
    // is kept.
    return sprite.image.At(x, y) * Pixel(glm::mix(vec3(1), ownerColor, sprite.extra.At(x, y).r), 1);
  });
}

}  // namespace Kelvane::Bake::Figures
