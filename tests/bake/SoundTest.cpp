/*
 * Checks the path from script text to sound: parsing a score into timed notes, refusing mistakes,
 * and turning synthesised tones into a loop that encodes repeatably.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/sound/OggFile.h"
#include "bake/sound/Score.h"
#include "bake/sound/Synthesis.h"

namespace Kelvane::Bake {
namespace {

ScriptBlock Clip(const std::string& lines) {
  return ParseScript("clip Test tempo=60 bar=4\n" + lines, "test", "clip")[0];
}

TEST(Score, APhraseRepeatsThroughItsSectionAndFollowsTheChords) {
  const Score score = ParseScore(Clip(R"(voice harp from=A2
    phrase figure 1 3+5 r:1.5 F#4:.5
    section C
    section Am C,Bb
      harp figure octave=1)"));
  EXPECT_DOUBLE_EQ(score.seconds, 6);
  std::vector<int> keys;
  for (const Note& note : score.voices[0].notes) keys.push_back(note.key);
  // The figure starts on A3 (57) for Am and C4 (60) for C, with the third and fifth above. F#4
  // ignores the chord and just rises an octave to 78.
  EXPECT_THAT(keys, testing::ElementsAre(57, 60, 64, 78, 60, 64, 67, 78));
  // Three bars of 4 last 6 seconds, half a second per count. The last note starts at count
  // 4+4+3.5=11.5, which is 5.75 seconds.
  EXPECT_NEAR(score.voices[0].notes.back().start, 5.75, 0.02);
}

TEST(Score, AMistakeIsRefusedWithItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"phrase tune C4:4 |\n C4:3", "test:2: bar 2"},
      {"voice kazoo", "test:2: \"kazoo\" is no instrument"},
      {"voice harp levle=2", "test:2: voice has no setting \"levle\""},
      {"voice harp\nphrase tune H4:4\nsection C\nharp tune", "test:3: \"H\" is no note"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { ParseScore(Clip(text)); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
  }
}

TEST(Signal, ALoopHasNoSeamKeepsItsLevelAndEncodesTheSameEveryTime) {
  Signal signal = Synthesize(Clip("tone count=2 every=.25 length=.6 attack=.3 curve=1 pitch=211").lines, Dice(1));
  AddReverb(signal, 0.5f, 0.5f);
  // The second tone starts at .25 and lasts .6, so sound runs past the half second and has to wrap
  // round to the start.
  FoldIntoLoop(signal, SampleCount(0.5));
  SetLoudness(signal, -20);
  EXPECT_NEAR(Loudness(signal), -20, 0.01);

  float largestStep = 0;
  for (size_t i = 1; i < signal.size(); ++i)
    largestStep = std::max(largestStep, glm::distance(signal[i], signal[i - 1]));
  // The jump from the end back to the start may be no larger than the largest step inside the
  // loop.
  EXPECT_LE(glm::distance(signal.back(), signal.front()), largestStep);
  EXPECT_EQ(EncodeOgg(signal, Channels::Stereo), EncodeOgg(signal, Channels::Stereo));
}

}  // namespace
}  // namespace Kelvane::Bake
