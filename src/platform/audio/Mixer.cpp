/*
 * Adds up the playing voices block by block and limits the sum. Add queues a voice with its delay
 * counted in frames, and Mix advances the channels that aren't done. Mix only marks a finished
 * channel; a later Add erases it, or the end of the run clears it. One mutex guards the channel
 * list, while changes to a voice's settings reach the mix through its atomic fields.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/Immortal.h"
#include "platform/core/Math.h"

namespace Kelvane::Mixer {
namespace {

constexpr float kFullScale = 32768.0f;
/// Louder sums are bent toward full scale instead of being cut off.
constexpr float kLimiterKnee = 0.8f;

struct Channel {
  std::shared_ptr<Voice> voice;
  std::size_t silentFrames = 0;
  /// In the clip's frames.
  double cursor = 0.0;
  // Empty until the first block that is heard, which therefore starts at its full gain without a
  // ramp.
  std::optional<Vec2> lastGain;
  bool isDone = false;
};

struct Desk {
  std::mutex mutex;
  std::vector<Channel> channels;
  std::atomic<bool> isRunning = false;
};

Desk& TheDesk() { return Immortal<Desk>(); }

Vec2 GainOf(const Voice& voice) {
  if (voice.stopped) return Vec2(0.0f);
  const float volume = Clamp01(voice.volume) * (voice.ignoreListenerVolume ? 1.0f : Clamp01(AudioListener::volume));
  // In the centre both sides keep full gain; a pan of 0.5 halves only the left one.
  return Vec2(Clamp01(1.0f - voice.pan), Clamp01(1.0f + voice.pan)) * volume;
}

void MixChannel(Channel& channel, std::span<float> stereo) {
  const Voice& voice = *channel.voice;
  const std::size_t frames = stereo.size() / 2;
  // With 300 silent frames and blocks of 256, the first block is skipped whole and the second
  // sounds from frame 44.
  const std::size_t first = std::min(channel.silentFrames, frames);
  channel.silentFrames -= first;
  channel.isDone = voice.stopped;
  // The cursor stands still while the clip decodes, so a late clip still starts at its beginning.
  // isDone is set before this return, so a voice stopped meanwhile ends too.
  if (first == frames || !voice.clip->IsReady()) return;

  const auto samples = voice.clip->Samples();
  const auto width = static_cast<std::size_t>(voice.clip->Channels());
  const std::size_t length = samples.size() / width;
  const auto frameAt = [&](std::size_t at) { return Vec2(samples[at * width], samples[at * width + width - 1]); };
  const double stride = static_cast<double>(voice.clip->SampleRate()) / kSampleRate;
  const bool loops = voice.loop && length > 0;

  // A change of gain is spread over the block, since a jump would click.
  const Vec2 goal = GainOf(voice);
  const Vec2 start = std::exchange(channel.lastGain, goal).value_or(goal);
  for (std::size_t frame = first; frame < frames; ++frame, channel.cursor += stride) {
    if (channel.cursor >= static_cast<double>(length)) {
      channel.isDone |= !loops;
      if (!loops) return;
      // Keeps the overshoot, so that the loop doesn't drift: with a length of 100, 100.5 goes on
      // at 0.5.
      channel.cursor = std::fmod(channel.cursor, static_cast<double>(length));
    }
    const auto at = static_cast<std::size_t>(channel.cursor);
    const std::size_t next = at + 1 < length ? at + 1 : loops ? 0 : at;
    const Vec2 sample = Lerp(frameAt(at), frameAt(next), static_cast<float>(channel.cursor - static_cast<double>(at)));
    const Vec2 scaled = sample * Lerp(start, goal, static_cast<float>(frame) / static_cast<float>(frames)) / kFullScale;
    stereo[2 * frame] += scaled.x;
    stereo[2 * frame + 1] += scaled.y;
  }
}

float Limited(float sample) {
  constexpr float kHeadroom = 1.0f - kLimiterKnee;
  const float excess = std::abs(sample) - kLimiterKnee;
  // A sum of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95, and no finite sum gets past full scale.
  return excess <= 0.0f ? sample : std::copysign(kLimiterKnee + kHeadroom * std::tanh(excess / kHeadroom), sample);
}

}  // namespace

void SetRunning(bool running) {
  const std::scoped_lock lock(TheDesk().mutex);
  TheDesk().isRunning = running;
  if (!running) TheDesk().channels.clear();
}

bool IsRunning() { return TheDesk().isRunning; }

void Add(std::shared_ptr<Voice> voice) {
  if (!IsRunning()) return;
  voice->clip->Prepare();
  const auto silentFrames = ToInt<std::size_t>(voice->delay * kSampleRate);
  const std::scoped_lock lock(TheDesk().mutex);
  // Finished voices are dropped here, so that the output's thread never frees a clip.
  std::erase_if(TheDesk().channels, [](const Channel& channel) { return channel.isDone; });
  TheDesk().channels.push_back({std::move(voice), silentFrames});
}

void Mix(std::span<float> stereo) {
  std::ranges::fill(stereo, 0.0f);
  const std::scoped_lock lock(TheDesk().mutex);
  for (Channel& channel : TheDesk().channels) {
    if (!channel.isDone) MixChannel(channel, stereo);
  }
  std::ranges::transform(stereo, stereo.begin(), Limited);
}

}  // namespace Kelvane::Mixer
