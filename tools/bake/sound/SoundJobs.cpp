/*
 * Registers a job for each score and effects file, which bakes the clips in that file to Ogg
 * files. Scores go through ParseScore and PlayScore, effects through Synthesize, and both end in
 * Master, which finishes the dry signal. AddFolder ties a folder to its bake function; the script
 * is read only when the job runs.
 */
#include "bake/sound/SoundJobs.h"

#include <algorithm>

#include <fmt/format.h>

#include "bake/core/TextFile.h"
#include "bake/sound/OggFile.h"
#include "bake/sound/Orchestra.h"
#include "bake/sound/Synthesis.h"

namespace Kelvane::Bake {
namespace {

constexpr float kLowestKept = 30;
constexpr float kSecondsPerFile = 4;

/// Gives a dry mix the room, the length and the level that its heading asks for, and writes it.
void Master(Signal signal, const ScriptLine& heading, double loopSeconds, std::string_view name, JobOutput& output) {
  if (signal.empty()) heading.Refuse("the clip is silent");
  AddReverb(signal, heading.Number("reverb", 0), heading.Number("hall", 1.8f));
  CutBelow(signal, kLowestKept);
  if (const float muffle = heading.Number("muffle", 0); muffle > 0) CutAbove(signal, muffle);
  // The order of the steps from here matters: the folded tail adds to the loudness, TrimSilence
  // compares with a fixed -58 dB and so needs the final level, and LimitPeaks must see the peaks
  // that the gain has raised.
  if (loopSeconds > 0) FoldIntoLoop(signal, SampleCount(loopSeconds));
  SetLoudness(signal, heading.Number("level", -22));
  if (loopSeconds <= 0) TrimSilence(signal);
  LimitPeaks(signal);
  const Channels channels = heading.HasWord("mono") ? Channels::Mono : Channels::Stereo;
  output.Text(fmt::format("{}.ogg", name), EncodeOgg(signal, channels));
}

void BakeScores(const std::vector<ScriptBlock>& clips, JobOutput& output) {
  for (const ScriptBlock& clip : clips) {
    clip.heading.Allow("level reverb hall muffle tempo bar");
    const Score score = ParseScore(clip);
    // The mix rings on past the score's end; with the score's own length as the loop, that tail
    // lands on the start.
    const double loopSeconds = clip.heading.HasWord("loop") ? score.seconds : 0;
    Master(PlayScore(score), clip.heading, loopSeconds, clip.heading.Word(0), output);
  }
}

/// A clip's own layers, after those of the clip that it is `like`.
std::vector<ScriptLine> LayersOf(const ScriptBlock& clip, const std::vector<ScriptBlock>& clips) {
  std::vector<ScriptLine> layers;
  if (const std::string_view like = clip.heading.Text("like"); !like.empty()) {
    const auto model = std::ranges::find_if(clips, [&](const auto& other) { return other.heading.Word(0) == like; });
    if (model == clips.end()) clip.heading.Refuse(fmt::format("the file has no clip \"{}\"", like));
    // Only the layers are taken over. The model's heading is left out, and a `like` of its own is
    // not followed.
    layers = model->lines;
  }
  layers.insert(layers.end(), clip.lines.begin(), clip.lines.end());
  return layers;
}

void BakeEffects(const std::vector<ScriptBlock>& clips, JobOutput& output) {
  for (const ScriptBlock& clip : clips) {
    const ScriptLine& heading = clip.heading;
    heading.Allow("level reverb hall muffle loop takes like");
    const auto takes = static_cast<int>(heading.Number("takes", 1));
    for (int take = 1; take <= takes; ++take) {
      // With takes 3, a clip named hit gives hit1, hit2 and hit3. The dice start from that name,
      // so the takes differ, and renaming a clip changes its sound.
      const std::string name = heading.Word(0) + (takes > 1 ? std::to_string(take) : "");
      Master(Synthesize(LayersOf(clip, clips), Dice(name)), heading, heading.Number("loop", 0), name, output);
    }
  }
}

void AddFolder(JobList& jobs, std::string_view folder, void (*bake)(const std::vector<ScriptBlock>&, JobOutput&)) {
  for (const auto& file : FilesBelow(jobs.Source(folder))) {
    // The folder of the sound code is an input as well, so that a change in the code also makes
    // the sounds out of date. The job holds its own copy of the path, because it runs after this
    // loop has ended.
    jobs.Add({.name = fmt::format("Sound/{}", file.stem().string()),
              .inputs = {fmt::format("{}/{}", folder, file.filename().string()), "tools/bake/sound"},
              .run = [file, bake](JobOutput& output) { bake(ReadScript(file, "clip"), output); },
              .seconds = kSecondsPerFile});
  }
}

}  // namespace

void AddSoundJobs(JobList& jobs) {
  AddFolder(jobs, "data/Sound/Scores", BakeScores);
  AddFolder(jobs, "data/Sound/Effects", BakeEffects);
}

}  // namespace Kelvane::Bake
