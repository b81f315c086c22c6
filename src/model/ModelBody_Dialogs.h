// The one request record of the modal dialog.
#pragma once

#include <string>

#include "framework/util/VeskDebug.h"
#include "platform/core/Delegate.h"
#include "platform/core/Immortal.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace Kelvane::Vesk {

/// Not a host, despite its name. It is never cleared, so a requester sets every field before it dispatches
/// Signal_ShowDialog.
class ModelBody_Dialogs {
 public:
  enum class Buttons { Accept, Reject, Close, Connect, DontShow };

  ModelBody_Dialogs() { VeskDebug::Log("ModelBody_Dialogs::instance was created"); }

  static ModelBody_Dialogs& Instance() { return Immortal<ModelBody_Dialogs>(); }
  static ModelBody_Dialogs& Instantiate() { return Instance(); }

  /// A request isn't saved, so this is an empty object.
  [[nodiscard]] Json ToJSON() const { return Json::Parse("{}").value(); }

  std::string Header;
  std::string Message;
  std::string IconName;
  Color32 MainColor;
  /// The Layout_Name to show once the dialog is answered; 0 for none.
  int nextLayout = 0;
  /// Called once, with the button pressed.
  Delegate<Buttons> onButton;
};

}  // namespace Kelvane::Vesk
