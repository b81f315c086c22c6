// Which cloud project the client talks to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kelvane::sdk {

/// The addresses have no slash at the end of their path. Only `databaseUrl` may have a query.
struct CloudSettings {
  std::string apiKey;
  std::string databaseUrl;
  std::string authUrl = "https://identitytoolkit.googleapis.com";
  std::string tokenUrl = "https://securetoken.googleapis.com";

  /// The addresses under which the embedded transport is asked.
  static CloudSettings Embedded();
  /// Reads the text of a cloud.json; nothing, and the reason in `problem`, if it can't be used.
  static std::optional<CloudSettings> Parse(std::string_view text, std::string& problem);
};

}  // namespace Kelvane::sdk
