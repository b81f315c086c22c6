/*
 * Plays clips of a constant level and judges the mixer by the last pair of samples it gives, so an
 * expected value is simply the clip's level times the gains in force. Listen runs a frame and then
 * mixes by hand, while RunSeconds moves frame time on. The two clocks are separate: what sounds
 * depends on how much was mixed, and whether a source counts as playing depends on the frames.
 */
#include <thread>

#include <gmock/gmock.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using namespace Testing;

/// Mono at half of full scale, and at half the mixer's rate.
std::shared_ptr<AudioClip> Hum(float seconds) {
  // A rate other than the mixer's makes the mixer convert it; played sample for sample, a clip of
  // one second would be over in half of one.
  constexpr int kRate = Mixer::kSampleRate / 2;
  return std::make_shared<AudioClip>(std::vector<std::int16_t>(ToInt(seconds * kRate), 16384), 1, kRate);
}

/// Runs a frame, mixes that long, and gives the last left and right samples.
Vec2 Listen(float seconds = 0.05f) {
  RunFrames();
  // Two floats make one stereo frame. The time must come to at least one frame, since an empty
  // buffer has no last pair to return.
  std::vector<float> stereo(2 * ToInt(seconds * Mixer::kSampleRate));
  Mixer::Mix(stereo);
  return {stereo[stereo.size() - 2], stereo.back()};
}

MATCHER_P2(Sounds, left, right, "") { return glm::distance(arg, Vec2(left, right)) < 0.002f; }

class Audio : public testing::Test {
 protected:
  Audio() {
    Mixer::SetRunning(true);
    source.clip = Hum(1);
  }

  AudioSource& source = Object::Create("Source").Add<AudioSource>();
};

TEST_F(Audio, VolumePanAndTheListenerScaleASourceButMusicIgnoresTheListener) {
  source.Play();
  source.volume = 0.5f;
  source.pan = 0.5f;
  // The level of 0.5 times the volume of 0.5 gives 0.25 on the right; the pan halves the left to
  // 0.125.
  EXPECT_THAT(Listen(), Sounds(0.125, 0.25));
  AudioListener::volume = 0.0f;
  EXPECT_THAT(Listen(), Sounds(0, 0));
  source.ignoreListenerVolume = true;
  EXPECT_THAT(Listen(), Sounds(0.125, 0.25));
}

TEST_F(Audio, ADelayedClipCountsAsPlayingThroughItsDelayAndLength) {
  source.Play(0.5f);
  // The clip fills 0.5 to 1.5 seconds of mixed time. The three mixes end at 0.49, 1.49 and 1.51,
  // just before it, inside it and just after it.
  EXPECT_THAT(Listen(0.49f), Sounds(0, 0));
  EXPECT_THAT(Listen(1.0f), Sounds(0.5, 0.5));
  EXPECT_THAT(Listen(0.02f), Sounds(0, 0));
  RunSeconds(1.3f);
  // The mixer is already past the end, yet frame time has barely passed 1.3 of the 1.5 seconds.
  EXPECT_TRUE(source.IsPlaying());
  RunSeconds(0.2f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, ALoopSoundsUntilItsObjectGoes) {
  source.loop = true;
  source.Play();
  RunSeconds(3);
  EXPECT_THAT(Listen(2.5f), Sounds(0.5, 0.5));
  source.Owner().Destroy();
  EXPECT_THAT(Listen(), Sounds(0, 0));
}

TEST_F(Audio, OneShotsAddUpWithoutClippingAndRemoveThemselves) {
  // Three clips of 0.5, panned fully left, would add up to 1.5, which has to be brought down to 1
  // at most.
  for (int count = 0; count < 3; ++count) AudioSource::PlayOnce(Hum(0.5f), 1, -1);
  const Vec2 loud = Listen();
  EXPECT_THAT(loud.x, testing::AllOf(testing::Gt(0.9f), testing::Le(1.0f)));
  EXPECT_EQ(loud.y, 0);
  RunSeconds(0.6f);
  EXPECT_EQ(World::FindActive("One shot audio"), nullptr);
}

TEST_F(Audio, AFileIsDecodedWithItsChannelsApartAndABrokenOneIsRefused) {
  using namespace std::string_literals;
  // The suffix s keeps the zero bytes; without it the string would end at the first one.
  std::string wave = "RIFF\x24\x7D\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1F\0\0\0\x7D\0\0\4\0\x10\0data\0\x7D\0\0"s;
  for (int frame = 0; frame < 8000; ++frame) wave += "\0\x40\0\xE0"s;
  WriteResource("Tone.wav", wave);
  WriteResource("Broken.ogg", "OggS and nothing more");

  source.clip = Resources::Load<AudioClip>("Tone");
  ASSERT_NE(source.clip, nullptr);
  // The length may be asked for before decoding is done, which the loop below waits for.
  EXPECT_EQ(source.clip->Length(), 1);
  while (!source.clip->IsReady()) std::this_thread::yield();
  source.Play();
  EXPECT_THAT(Listen(), Sounds(0.5, -0.25));

  const LogCapture log;
  EXPECT_EQ(Resources::Load<AudioClip>("Broken"), nullptr);
  EXPECT_EQ(log.Count("Broken.ogg"), 1);
}

}  // namespace
}  // namespace Kelvane
