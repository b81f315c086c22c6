// The views of what comes up over everything else: the dialog box and the toasts.
#pragma once

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void AddDialogBox(Object& interface);
/// With `keepsTopFree` the small toast lies at the bottom too, clear of the battlefield and of the results' stars.
void AddMessageBox(Object& interface, bool keepsTopFree);

}  // namespace Kelvane::Fenwar2
