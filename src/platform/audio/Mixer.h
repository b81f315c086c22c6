// Sums the sounds that are playing into one stereo stream.
#pragma once

#include <atomic>
#include <memory>
#include <span>

#include "platform/audio/AudioClip.h"

namespace Kelvane {

/// One playing of a clip. The main thread may change the atomic fields while it sounds.
struct Voice {
  std::shared_ptr<AudioClip> clip;
  float delay = 0.0f;
  std::atomic<bool> loop = false;
  std::atomic<float> volume = 1.0f;
  std::atomic<float> pan = 0.0f;
  std::atomic<bool> ignoreListenerVolume = false;
  /// Fades it out within one block.
  std::atomic<bool> stopped = false;
};

/// It takes voices only while an output runs it, so a silent game decodes nothing.
namespace Mixer {

inline constexpr int kSampleRate = 44100;

/// Ending the run drops every voice.
void SetRunning(bool running);
bool IsRunning();

void Add(std::shared_ptr<Voice> voice);

/// Writes the next frames, left and right in turn. For the output's thread.
void Mix(std::span<float> stereo);

}  // namespace Mixer

/// Scales every source that doesn't ignore it.
struct AudioListener {
  static inline std::atomic<float> volume = 1.0f;
};

}  // namespace Kelvane
