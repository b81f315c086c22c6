// The component that plays a clip.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace Kelvane {

/// Changes to the fields are heard from the end of the frame, a new clip from the next Play. Disabling it stops it.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  /// From 0 to 1.
  float volume = 1.0f;
  /// From -1 for left to 1 for right.
  float pan = 0.0f;
  bool loop = false;
  /// For music, which has a setting of its own.
  bool ignoreListenerVolume = false;
  bool playOnEnable = false;

  /// Plays the clip on a new object "One shot audio", which is destroyed when it has ended.
  static AudioSource& PlayOnce(std::shared_ptr<AudioClip> sound, float loudness = 1.0f, float side = 0.0f);

  /// Starts the clip from its beginning after that many seconds. Without a clip, or while inactive, it only stops.
  void Play(float delay = 0.0f);
  void Stop();
  /// From Play, through the delay, to the clip's end. It goes by the frame clock, with or without a sound device.
  [[nodiscard]] bool IsPlaying() const;

  /// After everybody who might set its fields.
  [[nodiscard]] ScriptOrder Order() const override { return ScriptOrder(1000); }

 protected:
  void OnEnable() override;
  void OnAfterFrame() override;
  void OnDisable() override { Stop(); }

 private:
  std::shared_ptr<Voice> _voice;
  bool _isVoiceNew = false;
  double _endTime = 0.0;
};

}  // namespace Kelvane
