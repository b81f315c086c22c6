#include "platform/audio/AudioSource.h"

#include "platform/core/Clock.h"
#include "platform/core/Object.h"

namespace Kelvane {

AudioSource& AudioSource::PlayOnce(std::shared_ptr<AudioClip> sound, float loudness, float side) {
  Object& object = Object::Create("One shot audio");
  object.Destroy(sound ? sound->Length() : 0.0f);
  auto& source = object.Add<AudioSource>();
  source.clip = std::move(sound);
  source.volume = loudness;
  source.pan = side;
  source.Play();
  return source;
}

void AudioSource::Play(float delay) {
  Stop();
  // Its own enabling may be still to come in the activation that is under way.
  if (!clip || !IsEnabled() || !Owner().IsActiveInTree()) return;
  _voice = std::make_shared<Voice>();
  _voice->clip = clip;
  _voice->delay = delay;
  _isVoiceNew = true;
  _endTime = Clock::PreciseUnscaledTime() + delay + clip->Length();
}

// The output lags the frame clock a little, so a voice whose time is up is left to ring out.
void AudioSource::Stop() {
  if (IsPlaying()) _voice->stopped = true;
  _voice.reset();
}

bool AudioSource::IsPlaying() const {
  return _voice && (loop || _voice->loop || Clock::PreciseUnscaledTime() < _endTime);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

// The mixer gets a voice only here, so that it never sounds at a volume that was set later in the frame of its start.
void AudioSource::OnAfterFrame() {
  if (!_voice) return;
  _voice->volume = volume;
  _voice->pan = pan;
  _voice->loop = loop;
  _voice->ignoreListenerVolume = ignoreListenerVolume;
  if (std::exchange(_isVoiceNew, false)) Mixer::Add(_voice);
}

}  // namespace Kelvane
