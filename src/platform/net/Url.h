// Web addresses and form bodies: taking them apart and escaping what goes into them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kelvane {

using FormFields = std::map<std::string, std::string>;

/// "a=1&b=2", as in a query or a form body.
std::string EncodeForm(const FormFields& fields);
FormFields DecodeForm(std::string_view form);

/// The parts of an absolute address; path and query are still escaped.
struct Url {
  std::string scheme;
  std::string host;
  /// The scheme's own port when the address names none.
  std::string port;
  std::string path;
  std::string query;

  static std::optional<Url> Parse(const std::string& text);

  bool IsLoopback() const;
  /// Whether both addresses reach the same server: the same scheme, host and port.
  bool IsSameServer(const Url& other) const;
  /// Whether a secret may be sent there: over https, or over http that never leaves the machine.
  bool IsConfidential() const;
};

}  // namespace Kelvane
