// Push messages, deep links and the backend's analytics.
#include <fmt/core.h>

#include "framework/util/VeskDebug.h"
#include "platform/sdk/Clients.h"
#include "services/cloud/Service_Firebase.h"

namespace Kelvane::Vesk {
namespace {

/// The backend knows 64-bit integers, doubles and texts; anything else becomes no value.
struct ToParameter {
  // A plain overload beats the template on an equal match, so a bool ends here and not in the
  // generic case below.
  sdk::AnalyticsValue operator()(bool) const { return {}; }
  // Widened without loss: an int32 of 7 is sent as the 64-bit 7, and the float below likewise fits
  // exactly into a double.
  sdk::AnalyticsValue operator()(std::int32_t value) const { return std::int64_t{value}; }
  sdk::AnalyticsValue operator()(float value) const { return double{value}; }
  sdk::AnalyticsValue operator()(const auto& value) const { return value; }
};

}  // namespace

ServiceTask Service_Firebase::MessagingSubscribeAsync(const std::string& topic) {
  ServiceTask task = ServiceTask::Running();
  // The completion keeps a copy of the task and ends it when the answer comes, while the caller
  // waits on the one returned here.
  sdk::Clients::Messaging().Subscribe(topic, LogAndComplete("MessagingSubscribe", task));
  return task;
}

ServiceTask Service_Firebase::MessagingUnsubscribeAsync(const std::string& topic) {
  ServiceTask task = ServiceTask::Running();
  sdk::Clients::Messaging().Unsubscribe(topic, LogAndComplete("MessagingUnsubscribe", task));
  return task;
}

sdk::Completion Service_Firebase::LogAndComplete(std::string_view name, const ServiceTask& task) {
  // The full name is built now, because the view may no longer be valid when the outcome arrives.
  return [operation = Operation(name), task](const sdk::Outcome& outcome) {
    LogTaskCompletion(outcome, operation);
    // Ends the task after a failure too. Whoever waits learns that the call is over, not whether
    // it worked; that stands only in the log.
    task.Complete();
  };
}

void Service_Firebase::AnalyticsLogEvent(std::string_view customEventName, const sdk::AnalyticsData& eventData) {
  sdk::AnalyticsData parameters;
  for (const auto& [name, value] : eventData) {
    sdk::AnalyticsValue parameter = std::visit(ToParameter(), value);
    // A parameter without a value is left out, but its event is still sent. An int32 level of 3
    // beside a bool leaves just the level, as a 64-bit 3.
    if (!std::holds_alternative<std::monostate>(parameter)) parameters.emplace_back(name, std::move(parameter));
  }
  sdk::Clients::CloudAnalytics().LogEvent(customEventName, parameters);
}

void Service_Firebase::HandleMessagingMessageReceived(const sdk::PushMessage& message) {
  if (message.notification) {
    VeskDebug::Log("title: " + message.notification->title);
    VeskDebug::Log("body: " + message.notification->body);
  }
  if (!message.from.empty()) VeskDebug::Log("from: " + message.from);
  if (!message.link.empty()) VeskDebug::Log("link: " + message.link);
  if (!message.data.empty()) VeskDebug::Log("data:");
  for (const auto& [key, value] : message.data) VeskDebug::Log(fmt::format("  {}: {}", key, value));
  // Subscribers get the raw text, not the fields logged above, and they run before the closing log
  // line.
  onReceivedMessageFM(message.rawData);
  VeskDebug::Log("Received a new message " + message.rawData);
}

void Service_Firebase::HandleDynamicLinksDynamicLinkReceived(const std::string& link) {
  onReceivedDynamicLinkDL(link);
  VeskDebug::Log("Received dynamic link " + link);
}

}  // namespace Kelvane::Vesk
