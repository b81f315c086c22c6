/*
 * Spreads one energy value over a progress bar, three skill displays and a particle effect.
 * SetProgressBarValue stores the value in the bar and works out which skills it pays for; OnFrame
 * reads it back from the bar to size the effect. The countdown of a running skill comes
 * separately, through SetSkillTimer.
 */
#include "scene/hud/Widget_SkillEnergy.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

constexpr float kPulseSize = 0.05f;
constexpr float kPulsesPerSecond = 2.5f;
constexpr float kEffectWidth = 12;
constexpr float kFullEffectRate = 30;
constexpr float kFillAlpha = 0.5f;

}  // namespace

// Call this once the handles are bound: none of them is tested here.
void Widget_SkillEnergy::SetMainColor(Color color) {
  vfxProgress->startColor = color;
  for (const Skill& skill : skills) {
    skill.vfxCharged->startColor = skill.vfxStarted->startColor = color;
    skill.sprite->color = color;
  }
  buttonFill->SetSpriteForegroundColor(color.WithAlpha(kFillAlpha));
  buttonFill->SetSpriteInnerBevelColor(color);
  buttonFill->SetVfxCaptionStartColor(color);
  progressBar->background->color = color;
  progressBar->foreground->color = color.WithAlpha(kFillAlpha);
}

void Widget_SkillEnergy::SetProgressBarValue(float energy) {
  if (!progressBar) return;
  progressBar->SetValue(energy);
  // The comparison is strict: 0.5 charges only the first skill, and an energy equal to a price
  // does not pay for it.
  for (size_t index = 0; index < kSkills; ++index) SetSkillValue(skills[index], energy > kPrices[index]);
}

void Widget_SkillEnergy::SetSkillValue(const Skill& skill, bool charged) {
  if (!skill.sprite || !skill.vfxCharged) return;
  SetActive(skill.vfxCharged, charged);
  // Swings the scale between 0.95 and 1.05, 2.5 times a second. It moves only as long as this is
  // called again in each frame.
  if (charged)
    skill.sprite->Owner().SetLocalScale(1 + kPulseSize * std::sin(Clock::Time() * 2 * kPi * kPulsesPerSecond));
}

void Widget_SkillEnergy::SetSkillTimer(size_t index, int seconds) {
  const Skill& skill = skills[index];
  if (!skill.label || !skill.vfxStarted) return;
  const bool started = seconds > 0;
  skill.label->SetEnabled(started);
  SetActive(skill.vfxStarted, started);
  if (started) skill.label->SetText(std::to_string(seconds));
}

Vec3 Widget_SkillEnergy::ProgressBarThumbPosition() const {
  return progressBar ? progressBar->ThumbPosition() : Vec3(0);
}

void Widget_SkillEnergy::OnFrame() {
  if (!progressBar || !vfxProgress) return;
  const float energy = progressBar->Value();
  // Keeps the lower end in place while the length changes: at energy 0.5 the effect is 255 long
  // with its middle at -127.5, so it begins at -255, as a full one does.
  vfxProgress->shape.position = {0, (energy - 1) * kEffectLength / 2};
  vfxProgress->shape.scale = {kEffectWidth, energy * kEffectLength};
  vfxProgress->rate = energy * kFullEffectRate;
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
