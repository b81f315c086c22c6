/*
 * Filters, reverb, level and editing steps that work in place on whole stereo signals. CutAbove
 * and CutBelow run one Filter for each side, AddReverb sends the filtered sum of both sides
 * through a Hall, and SetLoudness scales by what Loudness measures. Filter and Hall carry state
 * from sample to sample, so samples must reach them in order, and an unrelated signal needs a new
 * one.
 */
#include "bake/sound/Signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Kelvane::Bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Added to feedback paths: numbers that decay towards zero become very slow to compute with.
constexpr float kKeepAlive = 1e-15f;

void ApplyFilter(Signal& signal, float hertz, float Filter::Output::*output) {
  Filter left(hertz);
  Filter right(hertz);
  for (glm::vec2& frame : signal) frame = {left.Step(frame.x).*output, right.Step(frame.y).*output};
}

class Delay {
 public:
  explicit Delay(int samples) : _samples(samples) {}

  float Oldest() const { return _samples[_next]; }
  void Push(float sample) {
    _samples[_next] = sample + kKeepAlive;
    if (++_next == _samples.size()) _next = 0;
  }
  /// Smears a sound in time without colouring it.
  float Diffuse(float sample) {
    constexpr float kFeedback = 0.62f;
    const float fed = sample + kFeedback * Oldest();
    const float output = Oldest() - kFeedback * fed;
    Push(fed);
    return output;
  }

 private:
  std::vector<float> _samples;
  size_t _next = 0;
};

/// A network of delays that all feed each other. Their lengths are primes, so that no echoes coincide.
class Hall {
 public:
  explicit Hall(float seconds) {
    for (const int length : kEchoLengths) {
      // Each trip through a delay loses its share of the 60 dB that the hall drops in the given
      // time: with 1.8 seconds, 4021 samples lose 3.04 dB, a factor of 0.70.
      _echoes.push_back({Delay(length), FromDecibels(-60.0f * static_cast<float>(length) / kSampleRate / seconds)});
    }
    _level = std::sqrt((1 - _echoes.back().decay * _echoes.back().decay) / kEchoLengths.size());
  }

  glm::vec2 Step(float input) {
    for (Delay& diffuser : _diffusers) input = diffuser.Diffuse(input);
    glm::vec2 output(0);
    float sum = 0;
    for (size_t i = 0; i < _echoes.size(); ++i) {
      Echo& echo = _echoes[i];
      // A one-pole low-pass inside the loop, so high tones die away faster than low ones.
      echo.dulled += kBrightness * (echo.delay.Oldest() * echo.decay - echo.dulled);
      output[static_cast<int>(i % 2)] += echo.dulled;
      sum += echo.dulled;
    }
    // Subtracting twice the mean from each echo mixes them all without adding energy, so the hall
    // dies away through its decays instead of building up. This needs the echoes of the same
    // moment, hence one loop that reads and another that writes.
    const float shared = 2 * sum / static_cast<float>(_echoes.size());
    for (size_t i = 0; i < _echoes.size(); ++i) {
      _echoes[i].delay.Push((i % 4 < 2 ? input : -input) + _echoes[(i + 1) % _echoes.size()].dulled - shared);
    }
    return output * _level;
  }

 private:
  static constexpr std::array kEchoLengths = {1123, 1361, 1579, 1801, 2053, 2297, 2551, 2833, 3109, 3407, 3709, 4021};
  static constexpr float kBrightness = 0.62f;

  struct Echo {
    Delay delay;
    float decay;
    float dulled = 0;
  };

  std::array<Delay, 4> _diffusers{Delay(211), Delay(157), Delay(563), Delay(409)};
  std::vector<Echo> _echoes;
  float _level;
};

}  // namespace

float FromDecibels(float decibels) { return std::pow(10.0f, decibels / 20); }

glm::vec2 PanGains(float pan) { return glm::sqrt(glm::vec2(1 - pan, 1 + pan)); }

void Filter::Tune(float hertz, float sharpness) {
  // The tangent grows without bound towards half the sample rate, so the frequency is capped at
  // 0.45 of the rate, 19845 Hz.
  _gain = std::tan(kPi * std::min(hertz / kSampleRate, 0.45f));
  _damping = 1 / sharpness;
  _scale = 1 / (1 + _gain * (_gain + _damping));
}

Filter::Output Filter::Step(float input) {
  // Solves for the high output with this sample's own band and low outputs already counted in,
  // which keeps the filter stable while it is retuned.
  const float high = (input + kKeepAlive - (_gain + _damping) * _band - _low) * _scale;
  const float band = _gain * high + _band;
  const float low = _gain * band + _low;
  _band = band + _gain * high + kKeepAlive;
  _low = low + _gain * band;
  // Scaling the band by the damping keeps its peak at 1 whatever the sharpness.
  return {low, band * _damping, high};
}

void CutAbove(Signal& signal, float hertz) { ApplyFilter(signal, hertz, &Filter::Output::low); }
void CutBelow(Signal& signal, float hertz) { ApplyFilter(signal, hertz, &Filter::Output::high); }

void AddReverb(Signal& signal, float amount, float seconds) {
  constexpr float kLowestEchoed = 160;
  Hall hall(seconds);
  Filter rumble(kLowestEchoed);
  signal.resize(signal.size() + SampleCount(seconds), glm::vec2(0));
  for (glm::vec2& frame : signal) frame += amount * hall.Step(rumble.Step(frame.x + frame.y).high);
}

void FoldIntoLoop(Signal& signal, size_t length) {
  // The remainder lets a tail longer than the loop wrap round several times. The length must be
  // above 0.
  for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
  signal.resize(length, glm::vec2(0));
}

void TrimSilence(Signal& signal) {
  const float inaudible = FromDecibels(-58);
  while (!signal.empty() && glm::length(signal.back()) < inaudible) signal.pop_back();
  const size_t fade = signal.size() / 8;
  // The very last sample becomes 0: of 800 samples, the final 100 are scaled from 0.99 down to 0.
  for (size_t i = 0; i < fade; ++i) signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

float Loudness(const Signal& signal) {
  constexpr size_t kBlock = SampleCount(0.1);
  constexpr float kLowestHeard = 70;
  constexpr float kPauseBelowLoudest = 0.02f;

  Signal heard = signal;
  CutBelow(heard, kLowestHeard);
  std::vector<float> powers(heard.size() / kBlock + 1);
  for (size_t i = 0; i < heard.size(); ++i) powers[i / kBlock] += glm::dot(heard[i], heard[i]) / (2 * kBlock);

  // Works out at 17 dB below the loudest block; quieter blocks count as pauses and do not pull the
  // mean down.
  const float pause = std::ranges::max(powers) * kPauseBelowLoudest;
  std::erase_if(powers, [&](float power) { return power < pause; });
  // Keeps the logarithm finite: silence measures -120 dB.
  float mean = 1e-12f;
  for (const float power : powers) mean += power / static_cast<float>(powers.size());
  return 10 * std::log10(mean);
}

void SetLoudness(Signal& signal, float decibels) {
  const float gain = FromDecibels(decibels - Loudness(signal));
  for (glm::vec2& frame : signal) frame *= gain;
}

void LimitPeaks(Signal& signal) {
  constexpr float kKnee = 0.5f;
  constexpr float kRoom = 0.28f;
  for (glm::vec2& frame : signal) {
    const glm::vec2 linear = glm::clamp(frame, -kKnee, kKnee);
    // Up to 0.5 nothing changes. Above that the curve bends towards 0.5 + 0.28 = 0.78 and never
    // passes it: a sample of 1 becomes about 0.765.
    frame = linear + kRoom * glm::tanh((frame - linear) / kRoom);
  }
}

}  // namespace Kelvane::Bake
