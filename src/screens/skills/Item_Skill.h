// A skill's card in the carousel, and its button in the row below.
#pragma once

#include "framework/lifecycle/Item.h"
#include "framework/model/ModelFoot_Event.h"
#include "model/ModelFoot_Skill.h"
#include "screens/Item_SmartButton.h"

namespace Kelvane::Fenwar2 {

using SkillPointer = std::shared_ptr<Vesk::IModelSkill>;

/// Shows what the skill's next level brings and costs or, while it is locked, the targets of the event that opens it.
class SkillCard : public Vesk::ItemFoot<Vesk::IModelSkill> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::Label> labelValue;
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<Item_SmartButton> buttonUpgrade;
  Handle<Item_SmartButton> buttonClose;

  Delegate<const SkillPointer&> onClickButtonUpgrade;
  Delegate<const SkillPointer&> onClickButtonClose;

  /// Of the three labels and the icon.
  void SetMainColor(Color color);

 protected:
  void OnLoad() override;
  void OnUnload() override;
  void OnFrame() override;

 private:
  void OnClickButtonUpgrade() { onClickButtonUpgrade(_model); }
  void OnClickButtonClose() { onClickButtonClose(_model); }
  void OnChangeLevel(Vesk::IModel& owner, int level);
  void OnChangeEventState(Vesk::IModel& owner, int state);

  void ShowOffer(std::string_view value, std::string_view buttonSprite, std::string_view buttonText);
  void ShowLocked();
  std::ptrdiff_t MetTargetCount() const;

  /// The faction's event of the same name, which opens the skill.
  std::shared_ptr<Vesk::ModelFoot_Event> _event;
  std::ptrdiff_t _shownMetTargetCount = 0;
};

/// Shows the skill's icon and level.
class SkillButton : public Vesk::ItemFoot<Vesk::IModelSkill> {
 public:
  /// On the button's own object, which is named after the skill.
  Handle<ui::Toggle> toggle;
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<ui::Label> labelDescription;

  Delegate<ui::Toggle&> onChangeToggle;

  /// Of the icon and the level.
  void SetMainColor(Color color);
  void SetIconColor(Color color);
  void SetDescriptionColor(Color color);
  void SetToggleStartsActive(bool on);
  /// Without a call of `onChangeToggle`.
  void SetToggleState(bool on);

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnChangeLevel(Vesk::IModel& owner, int level);
  void OnChangeToggle();
};

template <class TMODELFOOTSKILL>
class Item_Skill final : public SkillCard {};

template <class TMODELFOOTSKILL>
class ItemButton_Skill final : public SkillButton {};

using Item_BasicSkill = Item_Skill<Vesk::ModelFoot_BasicSkill>;
using Item_ExtraSkill = Item_Skill<Vesk::ModelFoot_ExtraSkill>;
using Item_MagicSkill = Item_Skill<Vesk::ModelFoot_MagicSkill>;
using ItemButton_BasicSkill = ItemButton_Skill<Vesk::ModelFoot_BasicSkill>;
using ItemButton_ExtraSkill = ItemButton_Skill<Vesk::ModelFoot_ExtraSkill>;
using ItemButton_MagicSkill = ItemButton_Skill<Vesk::ModelFoot_MagicSkill>;

}  // namespace Kelvane::Fenwar2
