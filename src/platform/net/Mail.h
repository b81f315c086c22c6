// Sending a plain-text mail through a relay.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Kelvane {

struct MailRelay {
  std::string host;
  int port = 587;
  std::string sender;
  std::string user;
  std::string password;
  /// A file of trusted certificates in place of the system's, for a relay with an authority of its own.
  std::string certificates;
};

/// Subject and body are UTF-8.
struct Mail {
  std::string recipient;
  std::string subject;
  std::string body;
};

/// Whether the text is exactly one bare address: no display name, comment, blank or second address.
bool IsMailAddress(std::string_view text);

/// The message as it goes over the wire. Subject and body are encoded, so that neither can add a header.
std::string ComposeMail(const std::string& sender, const Mail& mail);

/// Sends in the background, always over TLS with a validated certificate. `done` runs on the main thread with the
/// reason of a failure, or with an empty text.
void SendThroughRelay(const MailRelay& relay, const Mail& mail, std::function<void(const std::string&)> done);

}  // namespace Kelvane
