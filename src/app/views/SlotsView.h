// The look of the slot machine.
#pragma once

#include "platform/ui/Widget.h"

namespace Kelvane::Fenwar2 {

class Item_SlotsButton;

void AddSlots(Object& interface);
/// The round button that opens it, best 84 wide.
Item_SlotsButton& AddSlotsButton(Object& parent, const ui::Anchors& at);

}  // namespace Kelvane::Fenwar2
