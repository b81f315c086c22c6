// Analytics that go to the general service always, and to the cloud's once that has started.
#pragma once

#include "services/IService_Analytics.h"

namespace Kelvane::Vesk {

class Service_Analytics final : public IService_Analytics {
 public:
  using IService_Analytics::CustomEvent;
  void CustomEvent(std::string_view customEventName, const EventData& eventData) override;
};

}  // namespace Kelvane::Vesk
