// What the services need of the libraries for push messages and deep links. Their events come on the main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/sdk/Outcome.h"

namespace Kelvane::sdk {

struct PushMessage {
  struct Notification {
    std::string title;
    std::string body;
  };

  std::optional<Notification> notification;
  std::string from;
  std::string link;
  std::vector<std::pair<std::string, std::string>> data;
  std::string rawData;
};

class MessagingClient {
 public:
  virtual ~MessagingClient() = default;

  Multicast<const PushMessage&> onMessage;
  Multicast<const std::string&> onLink;

  virtual void RequestPermission(Completion done) = 0;
  virtual void Subscribe(const std::string& topic, Completion done) = 0;
  virtual void Unsubscribe(const std::string& topic, Completion done) = 0;
};

}  // namespace Kelvane::sdk
