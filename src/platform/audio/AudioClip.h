// A recorded sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Kelvane {

/// Loading one reads only its file's header; the samples are decoded in the background when they are first wanted.
class AudioClip {
 public:
  static constexpr const char* kExtensions[] = {".ogg", ".wav"};

  /// The resource path.
  std::string name;

  /// For Resources::Load.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string_view path);

  /// From interleaved samples of one or two channels.
  AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate);
  ~AudioClip();

  /// In seconds.
  [[nodiscard]] float Length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }
  [[nodiscard]] int Channels() const { return _channels; }
  [[nodiscard]] int SampleRate() const { return _sampleRate; }

  /// Starts the decoding, unless that has been done.
  void Prepare();
  /// These two are safe on the mixer's thread. There are no samples until the clip is ready.
  [[nodiscard]] bool IsReady() const;
  [[nodiscard]] std::span<const std::int16_t> Samples() const;

 private:
  struct Data;

  std::unique_ptr<Data> _data;
  std::int64_t _frames;
  int _channels;
  int _sampleRate;
};

}  // namespace Kelvane
