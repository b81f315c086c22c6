// The panel over the battlefield: it steps the engine, feeds the bars, and turns touches into orders and casts.
#pragma once

#include "engine/ModelBody_Level.h"
#include "scene/hud/Widget_Bars.h"
#include "scene/hud/Widget_SkillEnergy.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// The battle runs only while this panel's layout is current. In autoplay the computer plays the human's side and
/// taps only nudge buildings; in expert mode he selects buildings and sends their armies himself.
class PanelController_LevelUI final : public CoveredScreen {
 public:
  PanelController_LevelUI() : CoveredScreen(Layout_Name::Singleplayer_Level_Battle) {}

  /// Catches the touches on the battlefield. Its local space is the battlefield's, as is that of the overlays' parent
  /// and of every particle system here.
  Handle<Object> rootInput;
  Template itemBuildingTemplate;
  Handle<Object> itemBuildingList;
  Handle<ui::Button> buttonPause;
  Handle<ui::Toggle> toggleRewind;  ///< On in expert mode.
  Handle<Widget_TimeBar> widgetTimeBar;
  Handle<Widget_RateBar> widgetRateBar;
  Handle<Widget_ExtraSkillEnergy> widgetExtraSkillEnergy;  ///< Required, like the next.
  Handle<Widget_MagicSkillEnergy> widgetMagicSkillEnergy;
  Handle<ParticleSystem> vfxExtraSkillEnergy, vfxMagicSkillEnergy;  ///< Sparks that fly to the bars.
  Handle<ParticleSystem> vfxBuildingClickGain, vfxBuildingClickLoss, vfxBuildingClickHate;
  Handle<ParticleSystem> fxUnitBloodDrops;
  Handle<ParticleSystem> fxBuildingRadius, fxBuildingAttack, fxBuildingSelect;

 protected:
  void OnLoad() override;
  void OnUnload() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnHide(Layout_Name layout, const std::string& args) override;
  void OnShow(Layout_Name layout, const std::string& args) override;

 private:
  using Building = Zelt::ModelHead_LevelBuilding;
  struct ExtraSkills;
  struct MagicSkills;

  void Subscribe(bool on);
  void OnLoadGame();
  void OnUnloadGame();
  void OnLoadedLevel();
  void InitItemBuildingList();
  void FreeItemBuildingList();
  void ShowColors();
  void FeedBars();
  void OnClickButtonPause();
  void OnRemoveDecor(Zelt::ModelHead_LevelDecor& decor);
  /// Reports the human's statistics as progress of the achievements, whatever the outcome.
  void UpdateStats();

  // Touches and the mode: PanelController_LevelUI_Input.cpp.
  void OnPress(Object& go, bool state);
  void OnDrag(Object& go, Vec2 delta);
  void OnClick(Object& go);
  void OnDoubleClick(Object& go);
  void OnClickToggleRewind();
  void SetExpertMode(bool expert);
  void ShowMode();
  bool TakesOrders() const;
  bool TakesTaps() const;
  Building* TouchedBuilding() const;
  void Nudge(Building* building);
  void SendSelectedTo(const Building& target);

  // Skills: PanelController_LevelUI_Skills.cpp. A Kind is ExtraSkills or MagicSkills.
  void BindSkillButtons();
  void ShowSkills();
  void FeedSkills();
  template <class Kind>
  void BindSkillButtons();
  template <class Kind>
  void ShowSkills();
  template <class Kind>
  void FeedSkills();
  template <class Kind>
  void OnClickButtonSkill(size_t index);
  template <class Kind>
  void OnClickButtonFillEnergy();
  void OnClickButtonExtraSkill1();
  void OnClickButtonExtraSkill2();
  void OnClickButtonExtraSkill3();
  void OnClickButtonMagicSkill1();
  void OnClickButtonMagicSkill2();
  void OnClickButtonMagicSkill3();
  void OnClickButtonFillExtraSkillEnergy();
  void OnClickButtonFillMagicSkillEnergy();
  void OnChangeGameCashStars(Vesk::IModel& owner, int value);
  void OnKillUnit(int playerID, Zelt::ModelHead_LevelUnit& unit);
  void OnGrabBuilding(int playerID, Building& building);

  Zelt::ModelBody_Level& _level = Zelt::ModelBody_Level::Body();
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
