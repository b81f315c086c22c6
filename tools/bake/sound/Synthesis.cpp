/*
 * Builds a sound effect by adding up layers of tone, noise, metal or shout. Synthesize passes one
 * Dice through the layers in order; AddLayer rolls the ranges of a line into a Sound and calls the
 * Mix made for the line's source, which adds the samples to a mix that grows as needed. Mix calls
 * a source's Tune before its first Next and again at each control interval. As the dice are
 * shared, a roll added to one layer changes the layers after it.
 */
#include "bake/sound/Synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace Kelvane::Bake {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kSampleTime = 1.0f / kSampleRate;
/// Pitches, filters and slow wobbles are worked out only once in so many samples.
constexpr size_t kControlInterval = 32;

/// One sounding of a layer, with its ranges decided.
struct Sound {
  float length, attack, hold, curve;
  float pitch, glide, arch;
  float waver, flutter, rate;
  float sharpness, bright;
  uint32_t seed;

  static Sound Roll(const ScriptLine& line, Dice& dice) {
    // Members are set in the order of this list, so it is the order of the rolls too: moving a
    // line would change the baked sounds.
    return {.length = line.Roll("length", 0.2f, dice),
            .attack = line.Roll("attack", 0.002f, dice),
            .hold = line.Roll("hold", 0, dice),
            .curve = line.Roll("curve", 3, dice),
            .pitch = line.Roll("pitch", 440, dice),
            .glide = line.Roll("glide", 1, dice),
            .arch = line.Roll("arch", 0, dice),
            .waver = line.Roll("waver", 0, dice),
            .flutter = line.Roll("flutter", 0, dice),
            .rate = line.Roll("rate", 8, dice),
            .sharpness = line.Roll("sharp", 1, dice),
            .bright = line.Roll("bright", 0, dice),
            .seed = dice.Next()};
  }

  // `which` shifts the seed, so that pitch and level wobble apart from each other.
  float Wobble(float time, uint32_t which) const { return Noise({time * rate, 0.37f}, seed + which); }

  float PitchAt(float time) const {
    const float progress = time / length;
    // The root puts the peak of the arch a quarter of the way in, and exp2 makes it count in
    // octaves: arch 1 alone takes 440 to 880 there. glide is the factor reached at the end: 0.5
    // alone takes 440 to 311 at the middle and 220 at the end.
    const float bend = arch * std::sin(kTau / 2 * std::sqrt(progress)) + waver * Wobble(time, 0);
    return pitch * std::pow(glide, progress) * std::exp2(bend);
  }

  float LevelAt(float time) const {
    // Capped one sample before the end, so that the division below does not meet 0. With length
    // 0.2, attack 0.002 and hold 0.5 the fall starts at 0.102; at 0.151 half of it is left, which
    // curve 3 turns into 0.125.
    const float fallStart = std::min(attack + hold * length, length - kSampleTime);
    const float fall = std::clamp((length - time) / (length - fallStart), 0.0f, 1.0f);
    return std::pow(fall, curve) * std::max(0.0f, 1 + flutter * Wobble(time, 1));
  }
};

float WhiteNoise(Dice& dice) { return dice.Range(-1, 1); }

/// Advances a phase that counts in cycles.
float Advance(float& phase, float hertz) {
  phase += hertz * kSampleTime;
  // Dropping whole cycles keeps the phase small, so a long sound does not lose precision.
  return phase -= std::floor(phase);
}

/// A sine, which `bright` enriches with overtones.
class Tone {
 public:
  explicit Tone(const Sound& sound) : _bright(sound.bright) {}
  void Tune(float hertz, float /*progress*/) { _hertz = hertz; }
  float Next() {
    const float angle = kTau * Advance(_phase, _hertz);
    return std::sin(angle + _bright * std::sin(angle));
  }

 private:
  float _bright, _hertz = 0, _phase = 0;
};

/// A band of noise around the pitch, equally loud however wide it is.
class Hiss {
 public:
  // The noise draws from dice of its own, so the number of samples in a sound does not shift the
  // layer's rolls.
  explicit Hiss(const Sound& sound) : _sharpness(sound.sharpness), _dice(sound.seed) {}
  void Tune(float hertz, float /*progress*/) {
    for (Filter& filter : _filters) filter.Tune(hertz, _sharpness);
    // The band narrows as the sharpness rises or the pitch falls and then lets less noise through,
    // which this makes up for: at 441 Hz and sharpness 1 the gain is 10.
    _gain = std::sqrt(_sharpness * kSampleRate / hertz);
  }
  float Next() { return _gain * _filters[1].Step(_filters[0].Step(WhiteNoise(_dice)).band).band; }

 private:
  float _sharpness, _gain = 1;
  Dice _dice;
  std::array<Filter, 2> _filters;
};

/// The unrelated overtones of a struck blade, bell or coin; the higher ones die first. It keeps its first pitch.
class Metal {
 public:
  explicit Metal(const Sound& sound) : _dice(sound.seed), _impact(std::max(sound.bright, 0.0f) * 2) {
    constexpr std::array kRatios = {1.0f, 1.47f, 1.82f, 2.09f, 2.51f, 2.76f, 3.2f, 3.58f, 4.41f, 4.9f, 5.4f, 6.83f};
    constexpr float kHighest = 15000;
    for (const float ratio : kRatios) {
      const float hertz = sound.pitch * (1 + (ratio - 1) * _dice.Range(0.92f, 1.08f));
      // With bright 1 high overtones start as loud as low ones; with 0 they fall as 1 / ratio.
      // Both rolls come before the test below, so an overtone that is dropped does not shift the
      // rolls of the next.
      const float level = _dice.Range(0.5f, 1) * std::pow(ratio, sound.bright - 1);
      // After the sound's length, ratio 1 has decayed to 0.37 and ratio 6.83 to 0.001.
      if (hertz < kHighest) _modes.push_back({hertz, level / 2, std::exp(-ratio * kSampleTime / sound.length)});
    }
  }
  void Tune(float /*hertz*/, float /*progress*/) {}
  float Next() {
    constexpr float kImpactDecay = 0.997f;
    float sum = WhiteNoise(_dice) * (_impact = _impact * kImpactDecay + 1e-9f);
    for (Mode& mode : _modes) sum += (mode.level *= mode.decay) * std::sin(kTau * Advance(mode.phase, mode.hertz));
    return sum;
  }

 private:
  struct Mode {
    float hertz, level, decay, phase = 0;
  };
  Dice _dice;
  float _impact;
  std::vector<Mode> _modes;
};

/// A hoarse buzz through the resonances of a mouth that opens from "oo" to "ah".
class Shout {
 public:
  explicit Shout(const Sound& sound) : _dice(sound.seed), _throat(_dice.Range(0.9f, 1.12f)) {}
  void Tune(float hertz, float progress) {
    _hertz = hertz;
    // Opens fully over the first 22% of the sound and closes a little from 60% on, down to 0.7 at
    // the end.
    const float open = glm::smoothstep(0.0f, 0.22f, progress) - 0.3f * glm::smoothstep(0.6f, 1.0f, progress);
    for (size_t i = 0; i < kFormants.size(); ++i) {
      _mouth[i].Tune(_throat * glm::mix(kFormants[i].closed, kFormants[i].open, open), kFormants[i].sharpness);
    }
  }
  float Next() {
    // After Advance, a phase smaller than this one has wrapped, which marks a new beat.
    const float before = _phase;
    // No two beats of the vocal cords are alike, which is what makes a shout rough.
    if (Advance(_phase, _hertz * _beat.x) < before) _beat = {_dice.Range(0.965f, 1.035f), _dice.Range(0.6f, 1.2f)};
    const float buzz = (1 - 2 * _phase) * _beat.y + kBreath * (1 - _phase) * WhiteNoise(_dice);
    float sum = 0;
    for (size_t i = 0; i < kFormants.size(); ++i) sum += kFormants[i].level * _mouth[i].Step(buzz).band;
    return sum;
  }

 private:
  struct Formant {
    float closed, open, sharpness, level;
  };
  // The levels alternate in sign so that neighbouring resonances do not cancel between their
  // peaks.
  static constexpr std::array<Formant, 4> kFormants = {
      {{420, 780, 5, 3}, {850, 1250, 7, -2.6f}, {2350, 2600, 9, 1.5f}, {3200, 3450, 10, -0.8f}}};
  static constexpr float kBreath = 0.9f;

  // Must stay above _throat, whose initialiser already rolls these dice.
  Dice _dice;
  float _throat, _hertz = 0, _phase = 0;
  glm::vec2 _beat{1, 1};
  std::array<Filter, kFormants.size()> _mouth;
};

template <class Source>
void Mix(const Sound& sound, size_t start, glm::vec2 gains, Signal& mix) {
  const size_t count = SampleCount(sound.length);
  mix.resize(std::max(mix.size(), start + count), glm::vec2(0));
  Source source(sound);
  float level = sound.LevelAt(0);
  float levelStep = 0;
  for (size_t i = 0; i < count; ++i, level += levelStep) {
    const float time = static_cast<float>(i) * kSampleTime;
    if (i % kControlInterval == 0) {
      source.Tune(sound.PitchAt(time), time / sound.length);
      // The level moves in a straight line to its value 32 samples on. Starting from the level
      // actually reached keeps rounding errors from piling up.
      levelStep = (sound.LevelAt(time + kControlInterval * kSampleTime) - level) / kControlInterval;
    }
    // The attack is worked out for each sample, since the default of 0.002 seconds is only 88
    // samples, less than three control intervals.
    mix[start + i] += gains * (source.Next() * level * std::min(time / sound.attack, 1.0f));
  }
}

using Mixer = void (*)(const Sound&, size_t, glm::vec2, Signal&);
const std::map<std::string_view, Mixer> kSources = {
    {"tone", Mix<Tone>}, {"noise", Mix<Hiss>}, {"metal", Mix<Metal>}, {"shout", Mix<Shout>}};

void AddLayer(const ScriptLine& line, Dice& dice, Signal& mix) {
  line.Allow(
      "count at every times gap step gain pan length attack hold curve pitch glide arch waver flutter rate sharp "
      "bright");
  const auto source = kSources.find(line.verb);
  if (source == kSources.end()) line.Refuse("a layer is a tone, noise, metal or shout");

  // count rolls a new Sound for each event, while times repeats the one already rolled. With pitch
  // 440, times 3 and step 1.5, the repeats sound at 440, 660 and 990, each with a fresh seed but
  // the same gain and position.
  for (float event = 0; event < line.Number("count", 1); ++event) {
    float time = line.Roll("at", 0, dice) + event * line.Number("every", 0);
    const float gain = FromDecibels(line.Roll("gain", 0, dice));
    const glm::vec2 gains = gain * PanGains(line.Roll("pan", 0, dice));
    Sound sound = Sound::Roll(line, dice);
    for (auto left = static_cast<int>(line.Roll("times", 1, dice)); left > 0; --left) {
      source->second(sound, SampleCount(time), gains, mix);
      time += line.Roll("gap", 0, dice);
      sound.pitch *= line.Roll("step", 1, dice);
      sound.seed = dice.Next();
    }
  }
}

}  // namespace

// Without layers the signal stays empty, which Master refuses.
Signal Synthesize(const std::vector<ScriptLine>& layers, Dice dice) {
  Signal mix;
  for (const ScriptLine& layer : layers) AddLayer(layer, dice, mix);
  return mix;
}

}  // namespace Kelvane::Bake
