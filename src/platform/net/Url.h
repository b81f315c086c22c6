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
  std::string path;
  std::string query;

  static std::optional<Url> Parse(const std::string& text);

  bool IsLoopback() const;
  /// Whether a secret may be sent there: over https, or over http that never leaves the machine.
  bool IsConfidential() const;
};

}  // namespace Kelvane
