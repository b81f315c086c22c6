// The look of the lists of friends, challenges and tournaments.
#pragma once

#include "platform/core/Object.h"

namespace Kelvane::Fenwar2 {

void AddFriendLists(Object& interface);
void AddContestLists(Object& interface);

}  // namespace Kelvane::Fenwar2
