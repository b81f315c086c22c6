/*
 * Turns a signal into the bytes of an Ogg Vorbis file, held in memory. EncodeOgg feeds an Encoder
 * one slice at a time; libvorbis makes blocks and then packets of it, and libogg gathers these
 * into pages that are appended to one string. The headers go in when the Encoder is made. Finish
 * must come last and only once, since it ends the stream and moves the bytes out.
 */
#include "bake/sound/OggFile.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace Kelvane::Bake {
namespace {

constexpr float kQuality = 0.5f;
constexpr size_t kFramesPerWrite = 4096;
/// Fixed, where sound file libraries pick a random one, so that the same sound gives the same bytes.
constexpr int kStreamSerial = 1;

class Encoder {
 public:
  explicit Encoder(Channels channels) {
    vorbis_info_init(&_info);
    if (vorbis_encode_init_vbr(&_info, static_cast<int>(channels), kSampleRate, kQuality) != 0) {
      throw std::runtime_error("the Vorbis encoder does not start");
    }
    vorbis_analysis_init(&_state, &_info);
    vorbis_block_init(&_state, &_block);
    ogg_stream_init(&_stream, kStreamSerial);
    WriteHeaders();
  }
  ~Encoder() {
    // Undone in the reverse order of the setup, because the block points to the state and the
    // state to the info.
    ogg_stream_clear(&_stream);
    vorbis_block_clear(&_block);
    vorbis_dsp_clear(&_state);
    vorbis_info_clear(&_info);
  }
  // The C structs own heap memory and point at one another, so a copy would free it twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // The frames must not be empty: a count of 0 tells libvorbis that the sound has ended, which is
  // how Finish uses it.
  void Write(std::span<const glm::vec2> frames) {
    float** sides = vorbis_analysis_buffer(&_state, static_cast<int>(frames.size()));
    for (int side = 0; side < _info.channels; ++side) {
      std::ranges::transform(frames, sides[side], [side](glm::vec2 frame) { return frame[side]; });
    }
    Encode(static_cast<int>(frames.size()));
  }

  std::string Finish() {
    Encode(0);
    TakePages(ogg_stream_flush);
    return std::move(_bytes);
  }

 private:
  void WriteHeaders() {
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&_state, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&_stream, &header);
    vorbis_comment_clear(&comment);
    // Flushed so that the sound starts on a fresh page, as Vorbis in Ogg demands.
    TakePages(ogg_stream_flush);
  }

  void Encode(int frameCount) {
    vorbis_analysis_wrote(&_state, frameCount);
    while (vorbis_analysis_blockout(&_state, &_block) == 1) {
      vorbis_analysis(&_block, nullptr);
      vorbis_bitrate_addblock(&_block);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&_state, &packet) == 1;)
        ogg_stream_packetin(&_stream, &packet);
      TakePages(ogg_stream_pageout);
    }
  }

  // Works with pageout, which mostly waits until a page is full, and with flush, which forces out
  // what there is.
  void TakePages(int (*take)(ogg_stream_state*, ogg_page*)) {
    for (ogg_page page; take(&_stream, &page) != 0;) {
      _bytes.append(page.header, page.header + page.header_len);
      _bytes.append(page.body, page.body + page.body_len);
    }
  }

  vorbis_info _info{};
  vorbis_dsp_state _state{};
  vorbis_block _block{};
  ogg_stream_state _stream{};
  std::string _bytes;
};

}  // namespace

std::string EncodeOgg(const Signal& signal, Channels channels) {
  Encoder encoder(channels);
  for (size_t at = 0; at < signal.size(); at += kFramesPerWrite) {
    encoder.Write(std::span(signal).subspan(at, std::min(kFramesPerWrite, signal.size() - at)));
  }
  return encoder.Finish();
}

}  // namespace Kelvane::Bake
