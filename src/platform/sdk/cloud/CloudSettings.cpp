#include "platform/sdk/cloud/CloudSettings.h"

#include <fmt/format.h>

#include "platform/net/Url.h"
#include "platform/sdk/WireJson.h"

namespace Kelvane::sdk {
namespace {

struct Setting {
  const char* name;
  std::string CloudSettings::*field;
  bool isAddress;
};

constexpr Setting kSettings[] = {
    {"apiKey", &CloudSettings::apiKey, false},
    {"databaseUrl", &CloudSettings::databaseUrl, true},
    {"authUrl", &CloudSettings::authUrl, true},
    {"tokenUrl", &CloudSettings::tokenUrl, true},
};

bool IsUsableAddress(const std::string& text) {
  const auto url = Url::Parse(text);
  return url && url->IsConfidential() && text.find_first_of("?#") == std::string::npos;
}

}  // namespace

CloudSettings CloudSettings::Embedded() {
  const std::string address = "https://embedded.invalid";
  return {"embedded", address, address, address};
}

std::optional<CloudSettings> CloudSettings::Parse(std::string_view text, std::string& problem) {
  const WireJson json = WireJson::ParseOrNull(text);
  if (!json.IsObject()) {
    problem = "it is not a JSON object";
    return std::nullopt;
  }
  CloudSettings settings;
  for (const auto& [name, field, isAddress] : kSettings) {
    std::string& value = settings.*field;
    if (!json[name].IsNull()) value = json[name].Text();
    while (isAddress && value.ends_with('/')) value.pop_back();
    if (value.empty() || (isAddress && !IsUsableAddress(value))) {
      problem = fmt::format("\"{}\" must be {}", name,
                            isAddress ? "an https address (plain http is for loopback only)" : "a text");
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace Kelvane::sdk
