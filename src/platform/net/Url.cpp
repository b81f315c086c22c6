/*
 * Takes web addresses apart with libcurl's own URL parser and turns form fields into escaped text
 * and back. Url::Parse fills in every part, and the questions about a server then work on those
 * parts alone. IsConfidential rests on IsLoopback, so a host added there may also receive secrets
 * over plain http.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <memory>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/core/Text.h"

namespace Kelvane {
namespace {

// Plus signs go first, so that an escaped one survives: "a+b%2Bc" becomes "a b+c".
std::string DecodeFormText(std::string_view text) {
  std::string spaced(text);
  std::ranges::replace(spaced, '+', ' ');
  return Text::PercentDecode(spaced);
}

// Empty when the address lacks the part. libcurl allocates the text, and the owner frees it once
// the result is copied.
std::string PartOf(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return {};
  const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
  return text;
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
  std::string form;
  for (const auto& [name, value] : fields) {
    form += fmt::format("{}{}={}", form.empty() ? "" : "&", Text::PercentEncode(name), Text::PercentEncode(value));
  }
  return form;
}

FormFields DecodeForm(std::string_view form) {
  FormFields fields;
  while (!form.empty()) {
    const std::string_view field = form.substr(0, form.find('&'));
    // The last field has no "&" behind it: for "a=1" this removes min(4, 3) characters.
    form.remove_prefix(std::min(field.size() + 1, form.size()));
    // Splits at the first "=", so "a=b=c" gives "b=c" for "a". A field without one is skipped, and
    // a repeated name keeps its last value.
    if (const size_t equals = field.find('='); equals != std::string_view::npos) {
      fields[DecodeFormText(field.substr(0, equals))] = DecodeFormText(field.substr(equals + 1));
    }
  }
  return fields;
}

std::optional<Url> Url::Parse(const std::string& text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_PATH_AS_IS) != CURLUE_OK) return std::nullopt;
  // The default port is filled in so that IsSameServer finds an https address with ":443" equal to
  // one without.
  return Url{PartOf(url.get(), CURLUPART_SCHEME), PartOf(url.get(), CURLUPART_HOST),
             PartOf(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT), PartOf(url.get(), CURLUPART_PATH),
             PartOf(url.get(), CURLUPART_QUERY)};
}

bool Url::IsLoopback() const {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
  // libcurl takes these names to this machine itself, and never asks a name server about them.
  const std::string name = Text::ToLower(host);
  // The dot matters: "notlocalhost" is another machine. libcurl leaves the brackets on an IPv6
  // host.
  return name == "localhost" || name.ends_with(".localhost") || name == "[::1]";
}

bool Url::IsSameServer(const Url& other) const {
  return Text::EqualsIgnoringCase(scheme, other.scheme) && Text::EqualsIgnoringCase(host, other.host) &&
         port == other.port;
}

bool Url::IsConfidential() const { return scheme == "https" || (scheme == "http" && IsLoopback()); }

}  // namespace Kelvane
