/*
 * Plays the battle's music and ambience and mixes nine noise channels by where the fighting is. A
 * loaded level picks the theme and the ambience, and the battle's end swaps the theme for one that
 * plays once. Meanwhile every frame reads the level's pan, distance and volume factors afresh and
 * turns them into channel volumes. Volume settings arrive through the player's head, which is held
 * from the player's load to its unload so that the subscriptions can be undone.
 */
#include "scene/field/PanelController_AudioPlayer.h"

#include "engine/ModelBody_Level.h"
#include "framework/util/VeskMath.h"
#include "model/ModelBody_Player.h"
#include "platform/core/Clock.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Self = PanelController_AudioPlayer;
using Vesk::ModelBody_Player;
using Zelt::ModelBody_Level;

constexpr float kStartDelay = 0.5f;

// Where the rows (far, middle, near) and the columns (left, centre, right) are loudest, and how far they carry.
constexpr float kRowPeaks[] = {270, 40, -230};
constexpr float kRowReach = 200;
constexpr float kColumnPeaks[] = {-350, 0, 350};
constexpr float kColumnReach = 350;
/// The columns share their clips, so they start apart lest they sound as one.
constexpr std::uint64_t kColumnStaggerMilliseconds = 500;

// Falls in a straight line from 1 at the peak to 0 at the reach. A distance of 155 is 115 from
// both the far and the middle row, so each gets 1 - 115 / 200 = 0.425, while the near row, 385
// away, is clamped to 0.
float Weight(float place, float peak, float reach) { return Clamp01(1 - std::abs(place - peak) / reach); }

}  // namespace

void Self::UpdateChannel(AudioSource* channel, float volume, std::uint64_t delay) {
  if (!channel) return;
  // This runs every frame, so only a channel that is not playing is started, while the volume is
  // renewed each time.
  if (!channel->IsPlaying()) channel->Play(static_cast<float>(delay) / 1000);
  channel->volume = volume;
}

void Self::OnLoad() {
  PanelController::OnLoad();
  ModelBody_Player::Body().LoadEvent += {this, &Self::OnLoadPlayer};
  ModelBody_Player::Body().UnloadEvent += {this, &Self::OnUnloadPlayer};
  auto& level = ModelBody_Level::Body();
  level.LoadEvent += {this, &Self::OnLoadedLevel};
  level.onVictory += {this, &Self::OnVictory};
  level.onDraw += {this, &Self::OnDraw};
  level.onDefeat += {this, &Self::OnDefeat};
}

// A subscription added in OnLoad needs its counterpart here, or the event would still call this
// panel after it has unloaded.
void Self::OnUnload() {
  ModelBody_Player::Body().LoadEvent -= {this, &Self::OnLoadPlayer};
  ModelBody_Player::Body().UnloadEvent -= {this, &Self::OnUnloadPlayer};
  auto& level = ModelBody_Level::Body();
  level.LoadEvent -= {this, &Self::OnLoadedLevel};
  level.onVictory -= {this, &Self::OnVictory};
  level.onDraw -= {this, &Self::OnDraw};
  level.onDefeat -= {this, &Self::OnDefeat};
  PanelController::OnUnload();
}

void Self::OnFrame() {
  MixNoiseBed();
  DriftAmbience();
}

void Self::OnLoadPlayer() {
  _headPlayer = ModelBody_Player::Head();
  _headPlayer->soundVolume.ChangeEvent += {this, &Self::OnChangeSoundVolume};
  _headPlayer->musicVolume.ChangeEvent += {this, &Self::OnChangeMusicVolume};
}

void Self::OnUnloadPlayer() {
  // Works on the stored head, so the handlers leave the same object that they joined, and a second
  // call finds nothing to do.
  if (!_headPlayer) return;
  _headPlayer->soundVolume.ChangeEvent -= {this, &Self::OnChangeSoundVolume};
  _headPlayer->musicVolume.ChangeEvent -= {this, &Self::OnChangeMusicVolume};
  _headPlayer.reset();
}

void Self::OnChangeSoundVolume(Vesk::IModel& /*owner*/, float value) { AudioListener::volume = value; }

void Self::OnChangeMusicVolume(Vesk::IModel& /*owner*/, float value) {
  if (audioSourceMusic) audioSourceMusic->volume = value;
  if (audioSourceAmbient) audioSourceAmbient->volume = value;
}

void Self::OnLoadedLevel() {
  if (audioSourceMusic) {
    // The sound setting is written to AudioListener::volume, so without this it would turn the
    // music down as well.
    audioSourceMusic->ignoreListenerVolume = true;
    const std::array themes = {theme01, theme02, theme03, theme04};
    PlayTheme(themes[VeskMath::RandomValue(static_cast<int>(themes.size()))], true);
  }
  if (audioSourceAmbient) PlayAmbience(ModelBody_Level::Head()->region);
}

void Self::PlayTheme(const std::shared_ptr<AudioClip>& theme, bool loop) {
  if (!audioSourceMusic) return;
  // The level's theme may still be playing when the battle ends, so the source stops before its
  // clip is changed.
  audioSourceMusic->Stop();
  audioSourceMusic->clip = theme;
  audioSourceMusic->loop = loop;
  audioSourceMusic->Play(kStartDelay);
}

// The caller must have checked audioSourceAmbient. A region that is not in the table leaves the
// source's present clip to be played.
void Self::PlayAmbience(std::string_view region) {
  const std::pair<std::string_view, std::shared_ptr<AudioClip>> ambiences[] = {{"Jungle", ambientJungle},
                                                                               {"Lava", ambientLava},
                                                                               {"North", ambientNorth},
                                                                               {"Ruin", ambientRuin},
                                                                               {"Swamp", ambientSwamp}};
  for (const auto& [name, clip] : ambiences) {
    if (name == region) audioSourceAmbient->clip = clip;
  }
  audioSourceAmbient->Play(kStartDelay);
}

void Self::MixNoiseBed() {
  AudioSource* const bed[3][3] = {{audioSourceFarLeft, audioSourceMiddleLeft, audioSourceNearLeft},
                                  {audioSourceFarCenter, audioSourceMiddleCenter, audioSourceNearCenter},
                                  {audioSourceFarRight, audioSourceMiddleRight, audioSourceNearRight}};
  const auto& level = ModelBody_Level::Body();
  for (std::size_t column = 0; column < 3; ++column) {
    // The columns lie as far apart as they reach, so between -350 and 350 their weights add up to
    // 1: a pan of 175 gives the centre and the right 0.5 each.
    const float loudness = Weight(level.panFactor, kColumnPeaks[column], kColumnReach) * level.volumeFactor;
    for (std::size_t row = 0; row < 3; ++row) {
      UpdateChannel(bed[column][row], Weight(level.distanceFactor, kRowPeaks[row], kRowReach) * loudness,
                    column * kColumnStaggerMilliseconds);
    }
  }
}

void Self::DriftAmbience() {
  if (!audioSourceAmbient) return;
  // Separate seeds let volume and pan wander independently of each other.
  const auto drift = [](std::uint32_t seed) { return VeskMath::PerlinNoise1D(Clock::Time() * 0.1f, 0.5f, 1, seed); };
  // Noise of a third or less is silence, and two thirds or more is full volume.
  audioSourceAmbient->volume = Clamp01(3 * drift(0) - 1);
  audioSourceAmbient->pan = std::clamp(2 * drift(1) - 1, -1.0f, 1.0f);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
