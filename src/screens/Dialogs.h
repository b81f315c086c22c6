// How anybody asks the player a question, without knowing the screen that shows it.
#pragma once

#include <string>

#include "model/ModelBody_Dialogs.h"
#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/core/Signal.h"
#include "screens/Layout_Name.h"

namespace Kelvane::Vesk {
class ModelFoot_Tutorial;
}

namespace Kelvane::Fenwar2 {

/// Opens the dialog box for the request in ModelBody_Dialogs: with the accept button, with the reject button.
class Signal_ShowDialog final : public Signal<bool, bool> {
 public:
  static Signal_ShowDialog& Instance() { return Immortal<Signal_ShowDialog>(); }
  static Signal_ShowDialog& Instantiate() { return Instance(); }
};

/// Nobody dispatches this signal or the next yet.
class Signal_ShowConnect final : public Signal<const std::string&, const std::string&> {
 public:
  static Signal_ShowConnect& instance() { return Immortal<Signal_ShowConnect>(); }
};

class Signal_ShowTutorial final : public Signal<Vesk::ModelFoot_Tutorial&> {
 public:
  static Signal_ShowTutorial& instance() { return Immortal<Signal_ShowTutorial>(); }
};

using DialogButton = Vesk::ModelBody_Dialogs::Buttons;

struct Question {
  /// Both already localized.
  std::string header;
  std::string message;
  std::string iconName;
  /// Shown again after either answer, before `onButton` is called.
  Layout_Name nextLayout = Layout_Name::Undefine;
  Delegate<DialogButton> onButton;
  /// A notice can only be acknowledged: its one button reads OK.
  bool isNotice = false;
};

/// Fills the dialog request, replacing an unanswered one, and opens the dialog box.
void AskPlayer(Question question);

/// From the moment the dialog box is asked for until the layout of its answer is current.
bool IsQuestionOpen();

/// Tells the player, before anything is played, that his progress can't be kept because of the data folder, naming
/// the folder and the reason. Its one answer leaves the game.
class FolderNotice final : public Component {
 public:
  explicit FolderNotice(Files::WriteError problem) : _problem(std::move(problem)) {}

 protected:
  /// Asks once, when the dialog box has heard its first frame and listens; then hears the back key.
  void OnFrame() override;

 private:
  Files::WriteError _problem;
  bool _asked = false;
};

}  // namespace Kelvane::Fenwar2
