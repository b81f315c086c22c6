// The two energy bars of the battle, each with its three skill buttons and its refill button.
#pragma once

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/graphics/ParticleSystem.h"
#include "screens/Item_SmartButton.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// Holds no game state: the battle panel feeds it every frame.
class Widget_SkillEnergy : public Component {
 public:
  static constexpr size_t kSkills = 3;
  /// A skill can be cast when the energy is above its price.
  static constexpr std::array<float, kSkills> kPrices = {0.33f, 0.66f, 0.99f};
  /// The progress effect takes the bar for upright and this long; the view turns and scales it to fit.
  static constexpr float kEffectLength = 510;

  struct Skill {
    Handle<Item_SmartButton> button;
    Handle<ui::SpriteWidget> sprite;
    Handle<ui::Label> label;            ///< The seconds that it still runs.
    Handle<ParticleSystem> vfxCharged;  ///< Its object is active while the energy pays for the skill.
    Handle<ParticleSystem> vfxStarted;  ///< Its object is active while the skill runs.
  };

  Handle<ui::ProgressBar> progressBar;
  Handle<ParticleSystem> vfxProgress;
  std::array<Skill, kSkills> skills;
  Handle<Item_SmartButton> buttonFill;
  std::shared_ptr<AudioClip> acCast, acFill;

  void SetMainColor(Color color);
  void SetProgressBarValue(float energy);
  void SetSkillTimer(size_t index, int seconds);
  /// In the world; the origin without a bar.
  Vec3 ProgressBarThumbPosition() const;

 protected:
  void OnFrame() override;

 private:
  static void SetSkillValue(const Skill& skill, bool charged);
};

class Widget_ExtraSkillEnergy final : public Widget_SkillEnergy {};
class Widget_MagicSkillEnergy final : public Widget_SkillEnergy {};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
