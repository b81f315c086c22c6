// The three screens on which the current faction's skills are chosen and upgraded.
#pragma once

#include "model/ModelBody_Dialogs.h"
#include "model/ModelBody_Faction.h"
#include "screens/ListScreen.h"
#include "screens/skills/Item_Skill.h"

namespace Kelvane::Fenwar2 {

/// A carousel of cards over a row of buttons. Both follow the faction's persistent selection, and either sets it.
class SkillScreen : public MenuScreen {
 public:
  /// The parent of the cards, with a grid and a centring component, inside a scroll view.
  Handle<Object> goItemList;
  Template goItemTemplate;
  /// The parent of the buttons, with a grid.
  Handle<Object> goItemButtonList;
  Template goItemButtonTemplate;

  /// For the view: an accepted upgrade was bought (true) or couldn't be paid (false).
  Multicast<const SkillPointer&, bool> onPurchase;

  void SetScrollViewDragEffect(ui::ScrollView::DragEffect effect);

 protected:
  /// What tells the three screens apart.
  struct Kind {
    Layout_Name layout;
    /// The records' type, such as "BasicSkill". The names of analytics events and achievements are built on it.
    std::string_view type;
    VeskFieldString Vesk::ModelBody_Faction::*currentName;
    std::function<Vesk::Records<Vesk::IModelSkill>()> skills;
  };

  explicit SkillScreen(Kind kind);

  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;
  void OnShow(Layout_Name layout, const std::string& args) override;

 private:
  void OnLoadFaction();
  void OnUnloadFaction();
  Routine UpdateItems();

  [[nodiscard]] VeskFieldString& CurrentName() const;
  void OnChangeFactionCurrentSkillName(Vesk::IModel& owner, const std::string& skillName);
  void OnCenterItemList(Object* card);
  void OnChangeItemButtonToggle(ui::Toggle& toggle);
  void Select(const std::string& skillName);
  void PressButton(std::string_view skillName);

  void OnClickButtonUpgrade(const SkillPointer& skill);
  void OnAnswerUpgrade(const SkillPointer& skill, Vesk::ModelBody_Dialogs::Buttons button);
  void Upgrade(const SkillPointer& skill);
  [[nodiscard]] std::string UpgradeQuestion(const Vesk::IModelSkill& skill) const;
  /// Sends the analytics event "Common_<kind>s_<step>".
  void Report(std::string_view step, const Vesk::IModelSkill* skill = nullptr) const;

  Kind _kind;
  Handle<ui::ScrollView> _scrollViewItemList;
  Handle<ui::CenterOnChild> _centerOnChildItemList;
  Handle<ui::Grid> _gridItemList;
  Handle<ui::Grid> _gridItemButtomList;
  RoutineHandle _updateItems;
};

template <class TMODELFOOTSKILL>
class PanelController_Skills : public SkillScreen {
 public:
  using Card = Item_Skill<TMODELFOOTSKILL>;
  using Button = ItemButton_Skill<TMODELFOOTSKILL>;

 protected:
  using Faction = Vesk::ModelBody_Faction;

  PanelController_Skills(Layout_Name layout, VeskFieldString Faction::*currentName,
                         const Vesk::Records<TMODELFOOTSKILL>& (Faction::*skills)() const)
      : SkillScreen({layout, Vesk::ModelTypeOf<TMODELFOOTSKILL>(), currentName, [skills] {
                       const auto& records = (Faction::Body().*skills)();
                       return Vesk::Records<Vesk::IModelSkill>(records.begin(), records.end());
                     }}) {}
};

class PanelController_BasicSkills final : public PanelController_Skills<Vesk::ModelFoot_BasicSkill> {
 public:
  PanelController_BasicSkills()
      : PanelController_Skills(Layout_Name::Common_BasicSkills, &Faction::currentBasicSkillName,
                               &Faction::BasicSkills) {}
};

class PanelController_ExtraSkills final : public PanelController_Skills<Vesk::ModelFoot_ExtraSkill> {
 public:
  PanelController_ExtraSkills()
      : PanelController_Skills(Layout_Name::Common_ExtraSkills, &Faction::currentExtraSkillName,
                               &Faction::ExtraSkills) {}
};

class PanelController_MagicSkills final : public PanelController_Skills<Vesk::ModelFoot_MagicSkill> {
 public:
  PanelController_MagicSkills()
      : PanelController_Skills(Layout_Name::Common_MagicSkills, &Faction::currentMagicSkillName,
                               &Faction::MagicSkills) {}
};

}  // namespace Kelvane::Fenwar2
