// The panels that turn what happens in the battle into particles on the field.
#pragma once

#include "engine/ModelBody_Level.h"
#include "platform/graphics/ParticleSystem.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// A panel that works the same under every layout. Any of its particle systems may be absent.
class FieldEffectPanel : public PanelController {
 protected:
  void OnLoad() override;
  void OnUnload() override;
  void OnHide(Layout_Name /*layout*/, const std::string& /*args*/) final {}
  void OnShow(Layout_Name /*layout*/, const std::string& /*args*/) final {}
};

/// Blood where units fall, and soot where beams strike.
class PanelController_ColorationFX final : public FieldEffectPanel {
 public:
  Handle<ParticleSystem> vfxUnitBlood, vfxMagicSoot;

 private:
  void OnLoad() override;
  void OnUnload() override;
  void OnFrame() override;

  void OnRemoveUnit(Zelt::ModelHead_LevelUnit& unit, Zelt::ModelHead_LevelUnit::CauseDeath causeDeath);
  void OnAddDecor(Zelt::ModelHead_LevelDecor& decor) { SplashFor(decor); }
  void OnRemoveDecor(Zelt::ModelHead_LevelDecor& decor) { SplashFor(decor); }
  void SplashFor(const Zelt::ModelHead_LevelDecor& decor);
  void Splash(Vec2 position, Color color, Vec2 direction);
};

class PanelController_DistortionFX final : public FieldEffectPanel {
 public:
  Handle<ParticleSystem> fxHeat;
};

/// Shows the towers' shots, the clash at a building's gate, and the moment that it changes hands.
class PanelController_CombatFX final : public FieldEffectPanel {
 public:
  /// One particle flies from the tower to its victim in its lifetime.
  Handle<ParticleSystem> vfxShot;
  /// Where a shot leaves and where it hits.
  Handle<ParticleSystem> vfxShotFlash;
  Handle<ParticleSystem> vfxClash, vfxDust;
  /// In the new owner's colour.
  Handle<ParticleSystem> vfxCaptureRing, vfxCaptureBurst;

 private:
  void OnLoad() override;
  void OnUnload() override;

  void OnLoadLevel();
  void OnShot(const Zelt::ModelHead_LevelBuilding& tower, Vec2 victim);
  void OnLossUnit(int playerID, Zelt::ModelHead_LevelUnit& unit);
  void OnGrabBuilding(int playerID, Zelt::ModelHead_LevelBuilding& building);
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
