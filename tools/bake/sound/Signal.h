// Sampled sound, and the filters and mixing steps that scores and effects share.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Kelvane::Bake {

constexpr int kSampleRate = 44100;

/// Left and right, between -1 and 1.
using Signal = std::vector<glm::vec2>;

// Lengths are never negative, so adding a half rounds.
constexpr size_t SampleCount(double seconds) {
  return static_cast<size_t>(seconds * kSampleRate + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}
float FromDecibels(float decibels);
/// The gains of the two sides for a position from -1 (left) to 1, at constant power; both are 1 in the middle.
glm::vec2 PanGains(float pan);

/// A resonant two-pole filter that may be retuned while it runs.
class Filter {
 public:
  static constexpr float kFlat = 0.707f;

  explicit Filter(float hertz = 1000, float sharpness = kFlat) { Tune(hertz, sharpness); }
  void Tune(float hertz, float sharpness);

  struct Output {
    float low, band, high;
  };
  Output Step(float input);

 private:
  float _gain = 0, _damping = 0, _scale = 0;
  float _band = 0, _low = 0;
};

void CutAbove(Signal& signal, float hertz);
void CutBelow(Signal& signal, float hertz);

/// Adds a hall whose echo takes `seconds` to die away; `amount` 1 is about as loud as the sound itself.
void AddReverb(Signal& signal, float amount, float seconds);

/// Cuts the signal to `length` and adds what rang on beyond it to its start, so that it repeats without a seam.
void FoldIntoLoop(Signal& signal, size_t length);
/// Cuts off the inaudible end, and fades the rest of it out.
void TrimSilence(Signal& signal);

/// The level in decibels below full scale while the signal sounds: pauses and the deepest bass do not count.
float Loudness(const Signal& signal);
void SetLoudness(Signal& signal, float decibels);
/// Rounds off peaks, leaving room for the overshoot of the encoder.
void LimitPeaks(Signal& signal);

}  // namespace Kelvane::Bake
