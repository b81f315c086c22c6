/*
 * Checks an address and user id, reads the relay settings, and passes a localized mail on for
 * sending. The settings file is read on every call, so an edit applies to the next mail. A refusal
 * is reported at once through the return value, whereas a failure while sending reaches only the
 * log.
 */
#include <algorithm>

#include "framework/util/VeskTools.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/Mail.h"
#include "platform/sdk/WireJson.h"
#include "platform/ui/TextTable.h"

namespace Kelvane::VeskTools {
namespace {

constexpr std::int64_t kHighestPort = 65535;

/// The relay that the file names, or nothing, with why in `problem`.
std::optional<MailRelay> ReadRelay(const std::filesystem::path& file, std::string& problem) {
  const auto text = Files::Read(file, Files::kSettingFile, &problem);
  if (!text) return std::nullopt;
  // Set ahead of the checks, so that each later refusal carries it; on success the caller ignores
  // it.
  problem = R"(it must name a "relay", a "sender" and at most a valid "port")";
  const auto json = sdk::WireJson::ParseOrNull(*text);
  MailRelay relay{.host = json["relay"].Text(),
                  .sender = json["sender"].Text(),
                  .user = json["user"].Text(),
                  .password = json["password"].Text(),
                  .certificates = json["certificates"].Text()};
  // Without a port the relay keeps its default. A port that is present must be a whole number from
  // 1 to 65535; 0 or 70000 refuses the entire file.
  if (!json["port"].IsNull()) {
    const auto* port = json["port"].As<std::int64_t>();
    if (!port || *port <= 0 || *port > kHighestPort) return std::nullopt;
    relay.port = static_cast<int>(*port);
  }
  if (relay.host.empty() || !IsMailAddress(relay.sender)) return std::nullopt;
  return relay;
}

bool HasControlCharacter(std::string_view text) {
  // As plain char, the bytes of non-ASCII letters can be negative and would count as control
  // characters.
  return std::ranges::any_of(text, [](unsigned char c) { return c < ' '; });
}

}  // namespace

bool IsValidEmail(std::string_view email) { return IsMailAddress(email); }

bool SendMail(const std::string& email, const std::string& userID) {
  if (!IsValidEmail(email) || HasControlCharacter(userID)) {
    Log::Error("VeskTools::SendMail refused: the address or the user id is malformed");
    return false;
  }
  const std::filesystem::path file = Device::ConfigFolder() / "mail.json";
  std::string problem;
  const auto relay = ReadRelay(file, problem);
  if (!relay) {
    Log::Error("VeskTools::SendMail refused: {}: {}", file.string(), problem);
    return false;
  }
  const Mail mail{email, ui::Localize("String_Mail_Subject"), TryFormat(ui::Localize("Format_Mail_Body"), userID)};
  SendThroughRelay(*relay, mail, [](const std::string& error) {
    if (!error.empty()) Log::Error("VeskTools::SendMail failed: {}", error);
  });
  // True means the mail was handed over, not that it arrived.
  return true;
}

}  // namespace Kelvane::VeskTools
