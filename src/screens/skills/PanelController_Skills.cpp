/*
 * Fills a carousel of cards and a row of buttons with one kind of the faction's skills, and sells
 * upgrades for them. The selection lives in the faction's name field: a centered card or a pressed
 * button writes it, and its change event then moves both controls to match. An upgrade goes from
 * the card's click through a question to the player and back, and only an accepted one spends
 * coins. Cards and buttons are found by object name, which has to equal the skill's name.
 */
#include "screens/skills/PanelController_Skills.h"

#include <fmt/format.h>

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Game.h"
#include "screens/Dialogs.h"
#include "services/IService_Analytics.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

ModelBody_Faction& Faction() { return ModelBody_Faction::Body(); }

// An upgrade needs both: the game holds the coins, and the faction holds the skills.
bool IsGameInPlay() { return ModelBody_Game::Body().IsLoaded() && Faction().IsLoaded(); }

}  // namespace

// The base reads `layout` before `_kind` takes over the rest, since bases are initialized ahead of
// members.
SkillScreen::SkillScreen(Kind kind) : MenuScreen(kind.layout), _kind(std::move(kind)) { worksWhileHidden = true; }

void SkillScreen::SetScrollViewDragEffect(ui::ScrollView::DragEffect effect) {
  if (_scrollViewItemList) _scrollViewItemList->dragEffect = effect;
}

void SkillScreen::OnLoad() {
  MenuScreen::OnLoad();
  // The handles below stay null when either list is absent. The methods that use them check for
  // that, and UpdateItems then builds nothing.
  if (!goItemList || !goItemButtonList) return;
  _scrollViewItemList = goItemList->GetInParents<ui::ScrollView>();
  _centerOnChildItemList = goItemList->Get<ui::CenterOnChild>();
  _gridItemList = goItemList->Get<ui::Grid>();
  _gridItemButtomList = goItemButtonList->Get<ui::Grid>();
  SetScrollViewDragEffect(ui::ScrollView::DragEffect::MomentumAndSpring);
}

void SkillScreen::OnBind() {
  MenuScreen::OnBind();
  if (_centerOnChildItemList) _centerOnChildItemList->onCenter += {this, &SkillScreen::OnCenterItemList};
  Faction().LoadEvent += {this, &SkillScreen::OnLoadFaction};
  Faction().UnloadEvent += {this, &SkillScreen::OnUnloadFaction};
}

void SkillScreen::OnUnbind() {
  if (_centerOnChildItemList) _centerOnChildItemList->onCenter -= {this, &SkillScreen::OnCenterItemList};
  Faction().LoadEvent -= {this, &SkillScreen::OnLoadFaction};
  Faction().UnloadEvent -= {this, &SkillScreen::OnUnloadFaction};
  MenuScreen::OnUnbind();
}

void SkillScreen::OnShow(Layout_Name layout, const std::string& args) {
  // The report reads the faction's name and level, so it has to wait until these are loaded. Calls
  // for other layouts aren't reported.
  if (layout == ownLayout && Faction().IsLoaded() && ModelBody_Campaign::Body().IsLoaded()) Report("Show");
  MenuScreen::OnShow(layout, args);
}

// Building the cards and buttons.

void SkillScreen::OnLoadFaction() {
  // Added here and not in OnBind, so that the selection is followed only between a load and the
  // next unload.
  CurrentName().ChangeEvent += {this, &SkillScreen::OnChangeFactionCurrentSkillName};
  _updateItems = StartRoutine(UpdateItems());
}

void SkillScreen::OnUnloadFaction() {
  CurrentName().ChangeEvent -= {this, &SkillScreen::OnChangeFactionCurrentSkillName};
  // Building is spread over several waits, so an unload can come in the middle. Stopping keeps the
  // routine from adding rows for a faction that is gone.
  _updateItems.Stop();
}

Routine SkillScreen::UpdateItems() {
  if (!goItemTemplate || !goItemButtonTemplate || !_scrollViewItemList || !_centerOnChildItemList || !_gridItemList ||
      !_gridItemButtomList) {
    co_return;
  }
  // Held by value in the routine, so the list of records lasts through the waits below.
  const Records<IModelSkill> skills = _kind.skills();
  const ListEntries cards = EntriesOf<SkillCard>(skills, [this](SkillCard& card) {
    card.onClickButtonUpgrade = {this, &SkillScreen::OnClickButtonUpgrade};
    card.onClickButtonClose = {this, [this](const SkillPointer& /*skill*/) { OnClickButtonClose(); }};
  });
  const ListEntries buttons = EntriesOf<SkillButton>(skills, [this](SkillButton& button) {
    button.onChangeToggle = {this, &SkillScreen::OnChangeItemButtonToggle};
  });

  co_await BuildRows(*_gridItemList, goItemTemplate, cards);
  if (const Object* card = VeskTools::Find(*goItemList, CurrentName().Value())) {
    // Sets the position directly, before the buttons are built. The content moves opposite to the
    // card: one at x = 600 needs a position of -600.
    _scrollViewItemList->SetPosition(-Vec2(card->LocalPosition()));
  }
  co_await BuildRows(*_gridItemButtomList, goItemButtonTemplate, buttons);
  // Comes last because the button to press doesn't exist until its row is built.
  PressButton(CurrentName().Value());
}

// Keeping the carousel, the buttons and the selection in step.

VeskFieldString& SkillScreen::CurrentName() const { return Faction().*_kind.currentName; }

void SkillScreen::OnChangeFactionCurrentSkillName(IModel& /*owner*/, const std::string& skillName) {
  // The new name may come from the carousel itself, from a button or from elsewhere, so both
  // controls are brought to it each time.
  if (Object* card = _centerOnChildItemList ? VeskTools::Find(*goItemList, skillName) : nullptr) {
    _centerOnChildItemList->CenterOn(*card);
  }
  PressButton(skillName);
}

void SkillScreen::OnCenterItemList(Object* card) {
  if (card) Select(card->name);
}

void SkillScreen::OnChangeItemButtonToggle(ui::Toggle& toggle) {
  // A toggle that goes off reports here too, and must not take the selection back.
  if (toggle.IsOn()) Select(toggle.Owner().name);
}

// Each control reports what the other made it do, so only a real change is written.
void SkillScreen::Select(const std::string& skillName) {
  // This comparison ends the circle: writing the name moves the card and the button, they report
  // back here with the same name, and nothing more is written.
  if (Faction().IsLoaded() && skillName != CurrentName().Value()) CurrentName().SetValue(skillName);
}

void SkillScreen::PressButton(std::string_view skillName) {
  const Object* button = goItemButtonList ? VeskTools::Find(*goItemButtonList, skillName) : nullptr;
  ui::Toggle* toggle = button ? button->Get<ui::Toggle>() : nullptr;
  // The toggle is left to report this change, unlike in SkillButton::SetToggleState, because that
  // report draws the button's highlight. One that is already on is left alone.
  if (toggle && !toggle->IsOn()) toggle->SetOn(true);
}

// Upgrading.

void SkillScreen::OnClickButtonUpgrade(const SkillPointer& skill) {
  if (!IsGameInPlay()) return;
  Report("Upgrade", skill.get());
  if (skill->IsLocked()) {
    // A locked skill can't be bought. The event that opens it bears the same name, so it is made
    // current before the events screen is shown.
    Faction().currentEventName.SetValue(skill->Name());
    Manager_Layouts::Instance().Show(Layout_Name::Common_Events);
    return;
  }
  // The answer comes later, so the lambda holds its own share of the skill and the record stays
  // alive until then.
  AskPlayer({.header = skill->HeaderText,
             .message = UpgradeQuestion(*skill),
             .iconName = skill->IconSpriteName,
             .nextLayout = ownLayout,
             .onButton = {this, [this, skill](ModelBody_Dialogs::Buttons button) { OnAnswerUpgrade(skill, button); }}});
  ReportDelay(HideAllPanels());
}

std::string SkillScreen::UpgradeQuestion(const IModelSkill& skill) const {
  // Only the question for basic skills begins with the description; the other two give just the
  // values and the price.
  if (ownLayout != Layout_Name::Common_BasicSkills)
    return skill.CurrentAndNextValueText() + "\n" + skill.RaiseForCoinsText();
  return fmt::format("{}\n{}\n\n{}", skill.DescriptionText, skill.CurrentAndNextValueText(), skill.RaiseForCoinsText());
}

void SkillScreen::OnAnswerUpgrade(const SkillPointer& skill, ModelBody_Dialogs::Buttons button) {
  // While the dialog was open, the faction may have been reloaded or another device may have bought the last level.
  if (!IsGameInPlay() || !skill->Parent() || skill->IsFinished()) return;
  if (button == ModelBody_Dialogs::Buttons::Reject) Report("Upgrade_Reject", skill.get());
  // Any other button leaves the skill as it is, without a report.
  if (button == ModelBody_Dialogs::Buttons::Accept) Upgrade(skill);
}

void SkillScreen::Upgrade(const SkillPointer& skill) {
  // Read once, before the level rises, so the sum spent and the experience gained are the same:
  // 200 coins bring 200.
  const int price = skill->UpgradeCostInCoins();
  const bool isPaid = ModelBody_Game::Head()->TrySpend(price, 0);
  // Sent before the changes below, so the event carries the skill's and the faction's levels from
  // before the upgrade.
  Report(isPaid ? "Upgrade_Done" : "Upgrade_NoMoney", skill.get());
  if (isPaid) {
    Faction().Head()->IncExp(price);
    skill->IncLevel(1);
    // Progress goes to two achievements, one for all factions and one for this faction: for basic
    // skills, "ImproveBasicSkills_All" and the same with the host's name at the end.
    for (const std::string& whose : {std::string("All"), Faction().HostName()}) {
      ModelBody_Game::Body().ReportProgress(fmt::format("Improve{}s_{}", _kind.type, whose), 1, true, true);
    }
  }
  // Called for a failed payment too, with false, and after the level has risen for a successful
  // one.
  onPurchase(skill, isPaid);
}

void SkillScreen::Report(std::string_view step, const IModelSkill* skill) const {
  // Needs a loaded faction; each caller checks that first.
  EventData data{{"Faction", Faction().HostName()}, {"FactionLevel", Faction().Head()->level.Value()}};
  if (skill) {
    data.emplace_back(_kind.type, skill->Name());
    data.emplace_back(fmt::format("{}Level", _kind.type), skill->level.Value());
  }
  // For a basic skill, the step "Upgrade_Done" gives "Common_BasicSkills_Upgrade_Done", with the
  // skill's level under "BasicSkillLevel".
  IService_Analytics::Instance().CustomEvent(fmt::format("Common_{}s_{}", _kind.type, step), data);
}

}  // namespace Kelvane::Fenwar2
