/*
 * Fills a row from its model when it loads and connects its button, which is disconnected before
 * the base class unloads.
 */
#include "screens/ContestLists.h"

#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

void Item_Challenge::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(buttonAction, {this, &Item_Challenge::OnClickButtonAction});
  SetText(labelHeader, _model->HeaderText());
  SetText(labelDescription, _model->DescriptionText());
  SetIcon(spriteIcon, _model->IconSpriteName());
  SetActive(buttonAction, _model->challengeShortCode == "Player_MissionScore");
}

void Item_Challenge::OnUnload() {
  DelDelegate(buttonAction);
  ItemFoot::OnUnload();
}

void Item_Tournament::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(buttonDismiss, {this, &Item_Tournament::OnClickButtonDismiss});
  // These texts pass through Localized, while a challenge's are shown just as its model returns
  // them.
  SetText(labelHeader, Vesk::Localized(_model->HeaderText()));
  SetText(labelDescription, Vesk::Localized(_model->DescriptionText()));
  SetIcon(spriteIcon, _model->IconName());
}

void Item_Tournament::OnUnload() {
  DelDelegate(buttonDismiss);
  ItemFoot::OnUnload();
}

}  // namespace Kelvane::Fenwar2
