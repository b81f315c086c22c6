/*
 * Builds one row for each achievement of the game, and rewrites the whole row whenever its counter
 * reports a change.
 */
#include "screens/lists/PanelController_Achievements.h"

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Game.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

void Item_Achievement::OnClickTest(Object& /*go*/) {
  // A tenth in whole numbers, but at least 1: a finish of 250 gives 25, while 7 / 10 would give 0
  // and the click would advance nothing.
  if (_model) _model->ReportProgress(std::max(1, _model->Finish() / 10), true, true);
}

void Item_Achievement::OnLoad() {
  ItemFoot::OnLoad();
  _model->counter.ChangeEvent += {this, &Item_Achievement::OnChangeCounter};
}

void Item_Achievement::OnUnload() {
  // The reverse of OnLoad: `_model` is still needed here, so the base unloads last.
  _model->counter.ChangeEvent -= {this, &Item_Achievement::OnChangeCounter};
  ItemFoot::OnUnload();
}

void Item_Achievement::OnChangeCounter(IModel& /*owner*/, int counter) {
  SetIcon(spriteIcon, _model->IconSpriteName);
  SetIcon(spriteDifficulty, _model->DifficultySpriteName());
  SetText(labelHeader, _model->HeaderText);
  SetText(labelDescription, VeskTools::TryFormat(_model->DescriptionText, _model->Target(), counter) + "\n" +
                                VeskTools::TryFormat(Localized("Format_Common_CurrentValue"), counter));
  SetText(labelReward, _model->RewardText());
  // The bar takes a fraction, so a completed progress of 40 becomes 0.4.
  SetValue(sliderLevelProgress, static_cast<float>(_model->LevelProgressCompleted()) * 0.01f);
}

PanelController_Achievements::PanelController_Achievements()
    : HostListScreen(Layout_Name::Common_Achievements, ModelBody_Game::Body()) {}

ListEntries PanelController_Achievements::Entries() {
  return EntriesOf<Item_Achievement>(ModelBody_Game::Body().Achievements());
}

std::string PanelController_Achievements::CurrentName() {
  return ModelBody_Game::Body().currentAchievementName.Value();
}

}  // namespace Kelvane::Fenwar2
