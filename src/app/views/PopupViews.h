// The views of what comes up over everything else: the dialog box and the toasts.
#pragma once

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

void AddDialogBox(Object& interface);
/// The big toast may keep clear of a shell's bottom panel.
void AddMessageBox(Object& interface, bool aboveShell);

}  // namespace Kelvane::Fenwar2
