#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cerrno>
#include <future>
#include <mutex>

#include <fcntl.h>
#include <sndfile.h>

#include "platform/audio/Mixer.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace Kelvane {
namespace {

/// Clips up to this long are decoded as they load, so that they sound the moment they are played.
constexpr float kEagerSeconds = 4.0f;

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// Opened here rather than by the library, so that a failure that isn't the file's ends the start as any other read's.
SoundFile OpenSound(const std::filesystem::path& file, SF_INFO& info) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0 && Files::IsNotTheFiles(errno)) throw Files::ReadFailure(file, {errno, std::generic_category()});
  if (descriptor < 0) return {nullptr, sf_close};
  // The library keeps the state of an opening in globals.
  static std::mutex opening;
  const std::scoped_lock lock(opening);
  return {sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE), sf_close};
}

// Read as floats, since a lossy codec may overshoot full scale and the library's own integers would wrap around.
std::vector<std::int16_t> Decode(const std::filesystem::path& file, std::size_t expected) {
  std::vector<std::int16_t> samples;
  samples.reserve(expected);
  SF_INFO info{};
  const SoundFile sound = OpenSound(file, info);
  float block[4096];
  while (const sf_count_t count = sound ? sf_read_float(sound.get(), block, std::ssize(block)) : 0) {
    for (const float sample : std::span(block, count)) samples.push_back(ToInt<std::int16_t>(sample * 32768.0f));
  }
  return samples;
}

}  // namespace

struct AudioClip::Data {
  std::filesystem::path file;
  std::vector<std::int16_t> samples;
  std::atomic<bool> isReady = true;
  /// Last, so that its destructor waits for the decoding while the rest is still there.
  std::future<void> decoding;
};

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string_view path) {
  constexpr sf_count_t kLongestSeconds = 3600;
  SF_INFO info{};
  if (!OpenSound(file, info) || info.channels > 2 || info.frames > kLongestSeconds * info.samplerate) {
    Log::Error("{} is no usable mono or stereo sound", file.string());
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::vector<std::int16_t>(), info.channels, info.samplerate);
  clip->name = path;
  clip->_frames = info.frames;
  clip->_data->file = file;
  clip->_data->isReady = false;
  if (Mixer::IsRunning() && clip->Length() <= kEagerSeconds) clip->Prepare();
  return clip;
}

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate)
    : _data(std::make_unique<Data>()),
      _frames(std::ssize(samples) / channels),
      _channels(channels),
      _sampleRate(sampleRate) {
  _data->samples = std::move(samples);
}

AudioClip::~AudioClip() = default;

void AudioClip::Prepare() {
  if (_data->decoding.valid() || IsReady()) return;
  _data->decoding = std::async(std::launch::async, [&data = *_data, expected = _frames * _channels] {
    data.samples = Decode(data.file, static_cast<std::size_t>(expected));
    data.isReady = true;
  });
}

bool AudioClip::IsReady() const { return _data->isReady; }

std::span<const std::int16_t> AudioClip::Samples() const {
  return IsReady() ? std::span(_data->samples) : std::span<const std::int16_t>();
}

}  // namespace Kelvane
