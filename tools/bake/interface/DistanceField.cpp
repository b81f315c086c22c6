/*
 * Computes an exact distance transform by running the same one-dimensional pass down every column
 * and then along every row. Each pass takes the squared distances found so far as the heights of
 * parabolas and replaces them with the lowest parabola at each pixel. This is done once for each
 * side of the outline, and the difference of the roots is the signed distance.
 */
#include "bake/interface/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace Kelvane::Bake {
namespace {

constexpr float kFar = 1e9f;

/// The lower envelope of one parabola a pixel (Felzenszwalb and Huttenlocher), along one row or column.
class Envelope {
 public:
  void Apply(float* squares, int count, ptrdiff_t stride) {
    // The heights are copied because the loop below overwrites `squares` while it still reads
    // them.
    _heights.resize(count);
    for (int i = 0; i < count; ++i) _heights[i] = squares[i * stride];
    _pieces.clear();
    for (int i = 0; i < count; ++i) {
      if (_heights[i] < kFar) Push(i);
    }
    // A line without any source stays at kFar; the row pass can still fill it from other columns.
    if (_pieces.empty()) return;
    size_t piece = 0;
    for (int i = 0; i < count; ++i) {
      while (piece + 1 < _pieces.size() && _pieces[piece + 1].from < i) ++piece;
      const int apex = _pieces[piece].apex;
      squares[i * stride] = _heights[apex] + static_cast<float>((i - apex) * (i - apex));
    }
  }

 private:
  struct Piece {
    int apex;
    double from;
  };

  // Apexes arrive from left to right. A piece goes when the newcomer undercuts it at or before the
  // point where it would start to be lowest.
  void Push(int apex) {
    while (!_pieces.empty() && Crossing(_pieces.back().apex, apex) <= _pieces.back().from) _pieces.pop_back();
    _pieces.push_back({apex, _pieces.empty() ? -kFar : Crossing(_pieces.back().apex, apex)});
  }

  // Where the right parabola becomes the lower one: apexes 0 and 4 of equal height cross at 2, and
  // raising the right one by 8 moves that to 3.
  double Crossing(int left, int right) const {
    return (_heights[right] - _heights[left]) / (2.0 * (right - left)) + (right + left) / 2.0;
  }

  std::vector<float> _heights;
  std::vector<Piece> _pieces;
};

/// The squared distance from each pixel to the nearest one whose alpha lies on the given side (+1 or -1) of a half.
std::vector<float> SquaredDistances(const Image& shape, float side) {
  std::vector<float> squares;
  squares.reserve(shape.Pixels().size());
  for (const Pixel& pixel : shape.Pixels()) {
    // For side +1, an alpha of 0.3 falls short by 0.2 and starts at 0.04, while an empty pixel
    // falls short by 0.5 and counts as no source.
    const float shortfall = std::max(0.0f, side * (0.5f - pixel.a));
    squares.push_back(shortfall > 0.49f ? kFar : shortfall * shortfall);
  }
  Envelope envelope;
  const ptrdiff_t width = shape.Width();
  for (int x = 0; x < shape.Width(); ++x) envelope.Apply(&squares[x], shape.Height(), width);
  for (int y = 0; y < shape.Height(); ++y) envelope.Apply(&squares[y * width], shape.Width(), 1);
  return squares;
}

}  // namespace

std::vector<float> SignedDistances(const Image& shape) {
  // Side -1 measures the way to the nearest pixel at most half covered, which is above zero only
  // inside; the other field is above zero only outside.
  std::vector<float> distances = SquaredDistances(shape, -1);
  const std::vector<float> outside = SquaredDistances(shape, +1);
  for (size_t i = 0; i < distances.size(); ++i) distances[i] = std::sqrt(distances[i]) - std::sqrt(outside[i]);
  return distances;
}

}  // namespace Kelvane::Bake
