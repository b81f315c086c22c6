// The screens that several scenes hold.
#pragma once

#include "screens/Scene_Name.h"

namespace Kelvane {
class Object;
}

namespace Kelvane::Fenwar2 {

/// Adds the menu screens, then the dialog box and the message box over them. Call it after the scene's own screens.
void AddCommonScreens(Object& interface, Scene_Name scene);

}  // namespace Kelvane::Fenwar2
