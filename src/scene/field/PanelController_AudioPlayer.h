// The battle's sound: a theme, the region's ambience, and a bed of noise that follows the fighting.
#pragma once

#include <cstdint>
#include <memory>

#include "model/ModelHead_Player.h"
#include "platform/audio/AudioSource.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Any source or clip may be absent.
class PanelController_AudioPlayer final : public PanelController {
 public:
  Handle<AudioSource> audioSourceMusic, audioSourceAmbient;
  /// The noise bed. Each brings its own looping clip and its pan.
  Handle<AudioSource> audioSourceFarLeft, audioSourceFarCenter, audioSourceFarRight;
  Handle<AudioSource> audioSourceMiddleLeft, audioSourceMiddleCenter, audioSourceMiddleRight;
  Handle<AudioSource> audioSourceNearLeft, audioSourceNearCenter, audioSourceNearRight;

  std::shared_ptr<AudioClip> theme01, theme02, theme03, theme04, themeVictory, themeDefeat;
  std::shared_ptr<AudioClip> ambientJungle, ambientLava, ambientNorth, ambientRuin, ambientSwamp;

  /// Starts a silent channel after `delay` milliseconds, and sets its volume.
  static void UpdateChannel(AudioSource* channel, float volume, std::uint64_t delay);

 private:
  void OnLoad() override;
  void OnUnload() override;
  void OnFrame() override;

  void OnLoadPlayer();
  void OnUnloadPlayer();
  void OnChangeSoundVolume(Vesk::IModel& owner, float value);
  void OnChangeMusicVolume(Vesk::IModel& owner, float value);
  void OnLoadedLevel();
  void OnVictory() { PlayTheme(themeVictory, false); }
  void OnDraw() { PlayTheme(themeDefeat, false); }
  void OnDefeat() { PlayTheme(themeDefeat, false); }

  void PlayTheme(const std::shared_ptr<AudioClip>& theme, bool loop);
  void PlayAmbience(std::string_view region);
  void MixNoiseBed();
  void DriftAmbience();

  std::shared_ptr<Vesk::ModelHead_Player> _headPlayer;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
