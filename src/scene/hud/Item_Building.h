// What is shown over a building, and heard from it.
#pragma once

#include <array>

#include "engine/ModelHead_LevelBuilding.h"
#include "platform/audio/AudioClip.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

class Item_Building final : public Component {
 public:
  using Building = Zelt::ModelHead_LevelBuilding;
  /// Variants of one sound.
  using Takes = std::array<std::shared_ptr<AudioClip>, 3>;

  Handle<ui::Label> labelPopulation;
  Handle<ui::Widget> spriteOwner;  ///< Behind the number, in the owner's colour.
  Handle<ui::Widget> spriteHuman;  ///< Marks the human's buildings, since an enemy's colour may be close to his.
  Handle<ui::ProgressBar> progressBarPopulation;
  Handle<ui::ProgressBar> progressBarUpgrade;
  Handle<ParticleSystem> particleSystemUpgradeReady;
  Handle<ParticleSystem> fxBuildingUpgrade;
  // Shared by all overlays and handed over by the battle panel.
  Handle<ParticleSystem> fxBuildingSelect, fxBuildingRadius, fxBuildingAttack;

  Takes acArmyCryNear, acArmyCryMiddle, acArmyCryFar;
  Takes acArmyFightNear, acArmyFightMiddle, acArmyFightFar;
  std::shared_ptr<AudioClip> acSelect, acUpgrade;

  void Init(Building& info);
  /// Must be called before the building's level unloads.
  void Free();

  void SetUpgradeReady(bool ready);
  void SetPopulation(std::string_view text);
  void SetUpgradeValue(float value);

 protected:
  void OnFrame() override;

 private:
  void OnChangeState(Building& building);
  void OnChangeLevel(Building& building);
  void OnShot(Vec2 target);
  void OnSelect();
  void OnAttack();
  void OnFight();

  void ChooseSounds();
  void PlayOneOf(const Takes& takes) const;
  void EmitWave(ParticleSystem& system) const;
  Color OwnerColor() const;

  Building* _info = nullptr;
  Takes _acCurrentCry, _acCurrentFight;
  float _timerSelectFX = 0;
  float _timerEffectFX = 0;
  float _timerAttackFX = 0;
  int _pendingShots = 0;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
