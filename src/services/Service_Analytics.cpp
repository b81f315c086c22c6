/*
 * Sends each event to the general client first; nothing is queued, so events before the cloud's
 * initialization are not passed to it later.
 */
#include "services/Service_Analytics.h"

#include "platform/sdk/Clients.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Vesk {

void Service_Analytics::CustomEvent(std::string_view customEventName, const EventData& eventData) {
  sdk::Clients::Analytics().LogEvent(customEventName, eventData);
  IService_Firebase& cloud = IService_Firebase::Instance();
  if (cloud.IsInited()) cloud.AnalyticsLogEvent(customEventName, eventData);
}

}  // namespace Kelvane::Vesk
