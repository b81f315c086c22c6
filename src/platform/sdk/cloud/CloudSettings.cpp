/*
 * Turns the JSON text of the cloud settings into checked values, driven by one table that pairs a
 * JSON name with the field it fills and the rule it must pass. Parse walks that table in order and
 * stops at the first entry that fails, so `problem` names at most one setting.
 */
#include "platform/sdk/cloud/CloudSettings.h"

#include <fmt/format.h>

#include "platform/net/Url.h"
#include "platform/sdk/WireJson.h"

namespace Kelvane::sdk {
namespace {

enum class Kind { Text, Address, AddressWithQuery };

struct Setting {
  const char* name;
  std::string CloudSettings::*field;
  Kind kind;
};

constexpr Setting kSettings[] = {
    {"apiKey", &CloudSettings::apiKey, Kind::Text},
    // An emulator tells the database by a query.
    {"databaseUrl", &CloudSettings::databaseUrl, Kind::AddressWithQuery},
    {"authUrl", &CloudSettings::authUrl, Kind::Address},
    {"tokenUrl", &CloudSettings::tokenUrl, Kind::Address},
};

/// The address without a slash at the end of its path; nothing if it can't be used.
std::optional<std::string> UsableAddress(const std::string& text, Kind kind) {
  const auto url = Url::Parse(text);
  const size_t query = text.find('?');
  if (!url || !url->IsConfidential() || text.find('#') != std::string::npos) return std::nullopt;
  if (query != std::string::npos && kind != Kind::AddressWithQuery) return std::nullopt;
  std::string address = text.substr(0, query);
  while (address.ends_with('/')) address.pop_back();
  // The query goes back behind the trimmed path: "/db/?ns=game" becomes "/db?ns=game", and a lone
  // "?" is dropped.
  if (!url->query.empty()) address += "?" + url->query;
  return address;
}

}  // namespace

CloudSettings CloudSettings::Embedded() {
  const std::string address = "https://embedded.invalid";
  // Filled by position, so this follows the order of the fields in the struct. Names under
  // .invalid are reserved never to resolve.
  return {"embedded", address, address, address};
}

std::optional<CloudSettings> CloudSettings::Parse(std::string_view text, std::string& problem) {
  const WireJson json = WireJson::ParseOrNull(text);
  if (!json.IsObject()) {
    problem = "it is not a JSON object";
    return std::nullopt;
  }
  CloudSettings settings;
  for (const auto& [name, field, kind] : kSettings) {
    std::string& value = settings.*field;
    // An absent setting keeps its default, so authUrl and tokenUrl may be left out, while apiKey
    // and databaseUrl start empty and are refused below.
    if (!json[name].IsNull()) value = json[name].Text();
    const auto address = kind == Kind::Text ? std::optional(value) : UsableAddress(value, kind);
    if (value.empty() || !address) {
      problem = fmt::format("\"{}\" must be {}", name,
                            kind != Kind::Text ? "an https address (plain http is for loopback only)" : "a text");
      return std::nullopt;
    }
    value = *address;
  }
  return settings;
}

}  // namespace Kelvane::sdk
