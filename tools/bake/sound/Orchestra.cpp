/*
 * Renders a score to a stereo mix with FluidSynth and one sound font. PlayScore makes one Sampler,
 * has it record the voices one after another over the full length of the mix, then levels and pans
 * each take and adds it. Within a take, the notes become sorted key events, and the synthesiser
 * runs up to each event's sample before the key moves.
 */
#include "bake/sound/Orchestra.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <fluidsynth.h>
#include <fmt/format.h>

namespace Kelvane::Bake {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr double kRingingSeconds = 4;
constexpr float kReferenceLevel = -26;
constexpr int kChannel = 0;
constexpr int kPolyphony = 256;

/// A key going down, or with no velocity coming up.
struct KeyEvent {
  // The order of the members is the sorting order. At the same sample a release, with velocity 0,
  // comes before a strike, so a key that is struck again at once is not cut off: {44100, 0, 60}
  // goes before {44100, 88, 60}.
  size_t sample;
  int velocity;
  int key;

  auto operator<=>(const KeyEvent&) const = default;
};

std::vector<KeyEvent> EventsOf(const Voice& voice) {
  std::vector<KeyEvent> events;
  for (const Note& note : voice.notes) {
    events.push_back({SampleCount(note.start), note.velocity, note.key});
    events.push_back({SampleCount(note.start + note.length), 0, note.key});
  }
  std::ranges::sort(events);
  return events;
}

class Sampler {
 public:
  Sampler() {
    // The library sets up shared tables when its first synthesiser is made.
    static std::mutex setUp;
    const std::lock_guard lock(setUp);
    // It reports on audio devices, which are not used here; real failures come back as results.
    for (const int level : {FLUID_WARN, FLUID_INFO}) fluid_set_log_function(level, nullptr, nullptr);
    _settings.reset(new_fluid_settings());
    fluid_settings_setnum(_settings.get(), "synth.sample-rate", kSampleRate);
    for (const char* unwanted : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"}) {
      fluid_settings_setint(_settings.get(), unwanted, 0);
    }
    fluid_settings_setint(_settings.get(), "synth.dynamic-sample-loading", 1);
    _synth.reset(new_fluid_synth(_settings.get()));
    _font = _synth ? fluid_synth_sfload(_synth.get(), kSoundFont, 0) : FLUID_FAILED;
    if (_font == FLUID_FAILED) throw std::runtime_error(fmt::format("{} cannot be loaded", kSoundFont));
  }

  Signal Record(const Voice& voice, size_t length) {
    // Silences what still rings from the voice recorded before, which would otherwise leak into
    // this take.
    fluid_synth_all_sounds_off(_synth.get(), kChannel);
    if (fluid_synth_program_select(_synth.get(), kChannel, _font, voice.bank, voice.program) != FLUID_OK) {
      throw std::runtime_error(fmt::format("the sound font has no {}", voice.name));
    }
    Signal take(length);
    size_t recorded = 0;
    const auto recordUntil = [&](size_t end) {
      float* frames = &take[recorded].x;
      fluid_synth_write_float(_synth.get(), static_cast<int>(end - recorded), frames, 0, 2, frames, 1, 2);
      recorded = end;
    };
    for (const KeyEvent& event : EventsOf(voice)) {
      // Staying one short of the end keeps take[recorded] inside the signal, also for the last
      // stretch after the loop.
      recordUntil(std::min(event.sample, length - 1));
      fluid_synth_noteon(_synth.get(), kChannel, event.key, event.velocity);
      // A key that no sample covers starts no voice, and would otherwise go missing without a
      // word.
      if (event.velocity > 0 && !IsHeld(event.key)) {
        throw std::runtime_error(fmt::format("key {} is out of the range of the {}", event.key, voice.name));
      }
    }
    recordUntil(length);
    return take;
  }

 private:
  bool IsHeld(int key) const {
    std::array<fluid_voice_t*, kPolyphony> sounding{};
    fluid_synth_get_voicelist(_synth.get(), sounding.data(), kPolyphony, -1);
    return std::ranges::any_of(sounding, [key](const fluid_voice_t* voice) {
      return voice && fluid_voice_is_on(voice) && fluid_voice_get_key(voice) == key;
    });
  }

  // Declared before the synthesiser and so destroyed after it, as the synthesiser needs its
  // settings for as long as it lives.
  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> _settings{nullptr, delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> _synth{nullptr, delete_fluid_synth};
  int _font = FLUID_FAILED;
};

}  // namespace

Signal PlayScore(const Score& score) {
  Sampler sampler;
  Signal mix(SampleCount(score.seconds + kRingingSeconds), glm::vec2(0));
  for (const Voice& voice : score.voices) {
    Signal take = sampler.Record(voice, mix.size());
    // A voice with level -6 is brought to -32 dB. In the end only the differences between voices
    // matter, since Master levels the whole mix again.
    SetLoudness(take, kReferenceLevel + voice.level);
    const glm::vec2 gains = PanGains(voice.pan);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += take[i] * gains;
  }
  return mix;
}

}  // namespace Kelvane::Bake
