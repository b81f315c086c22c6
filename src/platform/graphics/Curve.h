// Values that change along a time line.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"

namespace Kelvane {

/// How a value moves from one key to the next. OutBack overshoots a little; Step jumps on arrival.
enum class Ease { Linear, In, Out, InOut, OutBack, Step };

/// Maps a share of the time, 0 to 1, to the share of the way.
constexpr float Eased(Ease ease, float t) {
  constexpr float kOvershoot = 1.70158f;
  const float left = 1.0f - t;
  switch (ease) {
    case Ease::In:
      return t * t * t;
    case Ease::Out:
      return 1.0f - left * left * left;
    case Ease::InOut:
      return t * t * (3.0f - 2.0f * t);
    case Ease::OutBack:
      return 1.0f - left * left * ((kOvershoot + 1.0f) * left - kOvershoot);
    case Ease::Step:
      return t < 1.0f ? 0.0f : 1.0f;
    case Ease::Linear:
      break;
  }
  return t;
}

/// Keys in the order of their times. It holds the first value before them and the last one after them.
///
///     Curve<float> fade = {{0.0f, 0.0f}, {0.2f, 1.0f, Ease::Out}, {1.0f, 0.0f}};
template <class T>
class Curve {
 public:
  struct Key {
    float time;
    T value;
    /// Of the way to this key.
    Ease ease = Ease::Linear;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys) : _keys(keys) {}

  void Add(const Key& key) { _keys.push_back(key); }
  [[nodiscard]] bool IsEmpty() const { return _keys.empty(); }

  /// An empty curve gives `fallback`.
  [[nodiscard]] T At(float time, const T& fallback = T{}) const {
    if (_keys.empty()) return fallback;
    if (time <= _keys.front().time) return _keys.front().value;
    for (std::size_t index = 1; index < _keys.size(); ++index) {
      const Key& from = _keys[index - 1];
      const Key& to = _keys[index];
      if (time >= to.time) continue;
      return from.value + (to.value - from.value) * Eased(to.ease, (time - from.time) / (to.time - from.time));
    }
    return _keys.back().value;
  }

 private:
  std::vector<Key> _keys;
};

}  // namespace Kelvane
