/*
 * Opens the default sound device and lets SDL pull the mixer's output from it block by block,
 * through a callback on SDL's own audio thread.
 */
#include "platform/window/Speakers.h"

#include <SDL.h>

#include "platform/audio/Mixer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace Kelvane {
namespace {

constexpr Uint16 kFramesPerBlock = 1024;

// A paused game's sounds stand still, like its clock.
void FillBlock(void* /*user*/, Uint8* bytes, int size) {
  // SDL counts in bytes: 1024 stereo frames come as 8192 bytes, which make 2048 floats.
  const std::span block(reinterpret_cast<float*>(bytes), static_cast<std::size_t>(size) / sizeof(float));
  if (Application::IsPaused()) {
    std::ranges::fill(block, 0.0f);
  } else {
    Mixer::Mix(block);
  }
}

}  // namespace

Speakers::Speakers() {
  const SDL_AudioSpec wanted{.freq = Mixer::kSampleRate,
                             .format = AUDIO_F32SYS,
                             .channels = 2,
                             .samples = kFramesPerBlock,
                             .callback = FillBlock};
  // No format changes are allowed, so SDL converts for hardware that differs from the wanted
  // format.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (_device == 0) {
    Log::Info("There is no sound device, so the game is silent");
    return;
  }
  Mixer::SetRunning(true);
  // A device opens paused, so no block is asked for before the mixer runs.
  SDL_PauseAudioDevice(_device, 0);
}

Speakers::~Speakers() {
  if (_device != 0) SDL_CloseAudioDevice(_device);
  Mixer::SetRunning(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Kelvane
