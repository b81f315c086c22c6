// Dresses the battlefield for the level that has loaded, and keeps the magic effects in step with the battle.
#pragma once

#include "engine/MagicSkills.h"
#include "engine/ModelBody_Level.h"
#include "scene/field/ItemLayer.h"
#include "scene/field/Vfx_Magic.h"
#include "scene/field/Weather.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

using Zelt::MagicElement;
using Zelt::MagicKind;

/// It works the same under every layout. Any of its references may be absent.
class PanelController_LevelGP final : public PanelController {
 public:
  using MagicSkillSlot = Zelt::ModelBody_Level::MagicSkillSlot;

  /// The effects of one element's Wave, Aura and Ball.
  struct ElementEffects {
    Handle<Vfx_MagicBeam>& beam;
    Handle<Vfx_MagicBeam>& smallBeam;
    Handle<Vfx_MagicSpray>& spray;
  };

  Handle<Vfx_MagicBeam> FireBeam, FrostBeam, LightBeam, LightningBeam, VeskBeam;
  Handle<Vfx_MagicBeam> FireSmallBeam, FrostSmallBeam, LightSmallBeam, LightningSmallBeam, VeskSmallBeam;
  Handle<Vfx_MagicSpray> FireSpray, FrostSpray, LightSpray, LightningSpray, VeskSpray;

  Handle<ItemLayer_Field0> itemLayerField0;
  Handle<ItemLayer_ActorBody> itemLayerActorBody0;
  Handle<ItemLayer_ActorHead> itemLayerActorHead0;
  Handle<ItemLayer_Field1> itemLayerField1;
  Handle<ItemLayer_ActorBody> itemLayerActorBody1;
  Handle<ItemLayer_ActorHead> itemLayerActorHead1;
  Handle<ItemLayer_Field1> itemLayerField2;

  Handle<ItemVfx_Rain> itemVfxRain;
  Handle<ItemVfx_Snow> itemVfxSnow;
  Handle<ItemVfx_Firestorm> itemVfxFirestorm;
  Handle<ItemVfx_Sandstorm> itemVfxSandstorm;

  ElementEffects EffectsOf(MagicElement element);

  static void UpdateBeam(Vfx_MagicBeam* beam, const MagicSkillSlot& magic, bool small);
  static void UpdateSpray(Vfx_MagicSpray* spray, const MagicSkillSlot& magic);

 private:
  void OnLoad() override;
  void OnUnload() override;
  void OnFrame() override;
  void OnHide(Layout_Name /*layout*/, const std::string& /*args*/) override {}
  void OnShow(Layout_Name /*layout*/, const std::string& /*args*/) override {}

  void OnLoadLevel();
  void DressLayers(bool mirrored);
  void ApplyRegion(std::string_view region);
  [[nodiscard]] std::array<ItemLayer*, 7> Layers() const;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
