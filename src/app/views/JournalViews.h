// The views of the lists of achievements, events, messages and notes.
#pragma once

#include "platform/core/Object.h"

namespace Kelvane::Fenwar2 {

void AddJournalScreens(Object& interface);

}  // namespace Kelvane::Fenwar2
