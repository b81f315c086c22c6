// The views of what comes up over everything else: the dialog box and the toasts.
#pragma once

#include "platform/core/Math.h"

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

class PanelController_DialogBox;

/// Its window is best at least 780 by 380.
PanelController_DialogBox& AddDialogBox(Object& interface, Vec2 size = {780, 380});
/// With `keepsTopFree` the small toast lies at the bottom too, clear of the battlefield and of the results' stars.
void AddMessageBox(Object& interface, bool keepsTopFree);

}  // namespace Kelvane::Fenwar2
