// The views of what comes up over everything else: the dialog box and the toasts.
#pragma once

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void AddDialogBox(Object& interface);
void AddMessageBox(Object& interface);

}  // namespace Kelvane::Fenwar2
