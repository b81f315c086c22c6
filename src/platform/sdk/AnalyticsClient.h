// What the services need of an analytics library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Kelvane::sdk {

using AnalyticsValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
/// Parameters by name, in the order in which they were put in.
using AnalyticsData = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(std::string_view name, const AnalyticsData& data) = 0;
};

}  // namespace Kelvane::sdk
