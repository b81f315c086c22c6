// The facade through which the game reports what the player does, and the names of those events.
#pragma once

#include <string_view>

#include "platform/core/Names.h"
#include "platform/sdk/AnalyticsClient.h"

namespace Kelvane::Fenwar2 {

/// An event is sent under its value's name.
enum class Event_Name {
  // CustomEvent passes on the value's name, not its number, so renaming a value changes the event
  // that is reported, while its place in the list does not matter to the name.
  Common_BasicSkills_Show,
  Common_BasicSkills_Upgrade,
  Common_BasicSkills_Upgrade_Done,
  Common_BasicSkills_Upgrade_NoMoney,
  Common_BasicSkills_Upgrade_Reject,
  Common_ExtraSkills_Show,
  Common_ExtraSkills_Upgrade,
  Common_ExtraSkills_Upgrade_Done,
  Common_ExtraSkills_Upgrade_NoMoney,
  Common_ExtraSkills_Upgrade_Reject,
  Common_MagicSkills_Show,
  Common_MagicSkills_Upgrade,
  Common_MagicSkills_Upgrade_Done,
  Common_MagicSkills_Upgrade_NoMoney,
  Common_MagicSkills_Upgrade_Reject,
  Game_Navigator_Unlock,
  Game_Navigator_Unlock_Done,
  Game_Navigator_Unlock_NoMoney,
  Game_Navigator_Unlock_Reject,
  Level_Briefing_Show,
  Level_Briefing_Quit,
  Level_Briefing_AdBonusExtraEnergy,
  Level_Briefing_AdBonusMagicEnergy,
  Level_Briefing_Continue,
  Level_Victory_Show,
  Level_Victory_Restart,
  Level_Victory_AdBonusCoins,
  Level_Victory_AdBonusStars,
  Level_Victory_Continue,
  Level_Draw_Show,
  Level_Draw_Restart,
  Level_Draw_AdBonusRefundStars,
  Level_Draw_AdBonusSkipLevel,
  Level_Draw_Continue,
  Level_Defeat_Show,
  Level_Defeat_Restart,
  Level_Defeat_AdBonusRefundStars,
  Level_Defeat_AdBonusSkipLevel,
  Level_Defeat_Continue,
};

}  // namespace Kelvane::Fenwar2

namespace Kelvane::Vesk {

/// {{"Faction", name}, {"FactionLevel", 3}}
using EventData = sdk::AnalyticsData;

// An implementation overrides one method: the other two overloads both end in the virtual
// CustomEvent that takes a name and data.
class IService_Analytics {
 public:
  static IService_Analytics& Instance();

  virtual ~IService_Analytics() = default;

  // An override hides the overloads below from callers that hold the derived type, so
  // Service_Analytics brings them back with a using declaration.
  virtual void CustomEvent(std::string_view customEventName, const EventData& eventData) = 0;
  void CustomEvent(std::string_view customEventName) { CustomEvent(customEventName, {}); }
  // Level_Victory_Show, for example, goes out as the text "Level_Victory_Show", with its data
  // unchanged.
  void CustomEvent(Fenwar2::Event_Name event, const EventData& eventData) { CustomEvent(EnumName(event), eventData); }
};

}  // namespace Kelvane::Vesk
