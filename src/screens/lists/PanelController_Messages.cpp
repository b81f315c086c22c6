/*
 * Lists the messages that have left the waiting state and, on a panel of its own, the game's
 * notes. Messages are records of the game, though the panel rebuilds on the faction's loads.
 * Between loads it counts the shown messages in every frame and rebuilds when that number differs
 * from the last one.
 */
#include "screens/lists/PanelController_Messages.h"

#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

/// One that is being requested again counts too, so that its row doesn't come and go.
bool HasBeenShown(const std::shared_ptr<ModelFoot_Message>& message) {
  return message->State() != ModelFoot_Message::StateType::Waiting;
}

}  // namespace

void Item_Message::OnLoad() {
  ItemFoot::OnLoad();
  SetDelegate(buttonDismiss, {this, &Item_Message::OnClickButtonDismiss});
  // The composed text isn't saved, and the message may have been shown in an earlier run.
  _model->Compose();
  SetText(labelHeader, _model->Kind);
  // The composed text wins; the record's own `Text` stands in when composing has left `message`
  // empty.
  SetText(labelDescription, _model->message.empty() ? _model->Text : _model->message);
}

void Item_Message::OnUnload() {
  DelDelegate(buttonDismiss);
  ItemFoot::OnUnload();
}

void Item_Message::OnClickButtonDismiss() {
  // The state is set before the delegate is called, so that its receiver already finds the message
  // seen.
  _model->SetState(ModelFoot_Message::StateType::Seen);
  onClickButtonDismiss(*_model);
}

PanelController_Messages::PanelController_Messages()
    : HostListScreen(Layout_Name::Common_Messages, ModelBody_Faction::Body()) {}

void PanelController_Messages::OnBind() {
  HostListScreen::OnBind();
  SetDelegate(buttonNotes, &PanelController_Messages::OnClickButtonNotes);
}

void PanelController_Messages::OnUnbind() {
  DelDelegate(buttonNotes);
  HostListScreen::OnUnbind();
}

void PanelController_Messages::OnFrame() {
  HostListScreen::OnFrame();
  const std::ptrdiff_t count = std::ranges::count_if(ModelBody_Game::Body().Messages(), HasBeenShown);
  // The exchange stores the new count while comparing the old one, so a change causes one rebuild:
  // when a fourth message appears, 3 differs from 4, and in the next frame 4 equals 4.
  if (std::exchange(_listedCount, count) != count) Rebuild();
}

ListEntries PanelController_Messages::Entries() {
  Records<ModelFoot_Message> shown;
  // Uses the same test as the count in OnFrame. If the two differed, a message could become
  // listable without causing a rebuild.
  std::ranges::copy_if(ModelBody_Game::Body().Messages(), std::back_inserter(shown), HasBeenShown);
  return EntriesOf<Item_Message>(shown);
}

void Item_Note::OnLoad() {
  ItemFoot::OnLoad();
  SetIcon(spriteIcon, _model->IconName);
  SetText(labelDescription, _model->DescriptionText);
}

PanelController_Notes::PanelController_Notes() : HostListScreen(Layout_Name::Common_Notes, ModelBody_Game::Body()) {}

ListEntries PanelController_Notes::Entries() { return EntriesOf<Item_Note>(ModelBody_Game::Body().Notes()); }

}  // namespace Kelvane::Fenwar2
