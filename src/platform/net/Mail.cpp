/*
 * Sends plain-text mail through an SMTP relay without blocking the caller. SendThroughRelay checks
 * both addresses and starts a thread, on which Transmit has ComposeMail build the message and
 * libcurl upload it. The outcome comes back through World::Post as a text that is empty on
 * success. Each sending thread sits in a static list until its posted task removes it.
 */
#include "platform/net/Mail.h"

#include <algorithm>
#include <list>
#include <thread>

#include <fmt/chrono.h>
#include <nettle/base64.h>

#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/net/Curl.h"

namespace Kelvane {
namespace {

constexpr size_t kLongestAddress = 254;
constexpr long kTimeoutSeconds = 30;
// What fits on one line once it is encoded.
constexpr size_t kBodyBytesPerLine = 57;
// The most that EncodeSubject puts in one word: 39 bytes become 52 characters of Base64, which
// with the markers, the space and "Subject:" make a line of 73.
constexpr size_t kSubjectBytesPerLine = 39;

/// Whether the text is words joined by dots, made of letters, digits and the given signs.
bool IsDottedWords(std::string_view text, std::string_view signs) {
  const auto isAllowed = [signs](char c) {
    // Bytes from 0x80 up pass, so UTF-8 letters are accepted. Spaces, line breaks and angle
    // brackets fail unless they are among the signs.
    const bool isAscii = static_cast<unsigned char>(c) < 0x80;
    return !isAscii || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           signs.find(c) != std::string_view::npos;
  };
  return !text.empty() && std::ranges::all_of(Text::Split(text, '.'), [&](std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, isAllowed);
  });
}

std::string Base64(std::string_view bytes) {
  // base64_encode_raw writes no terminating zero, so the string has exactly the encoded length,
  // padding included.
  std::string encoded(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(encoded.data(), bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  return encoded;
}

// An encoded word may not end inside a character.
std::string EncodeSubject(std::string_view subject) {
  std::string header;
  while (!subject.empty()) {
    size_t size = 0;
    // A UTF-8 character has up to four bytes, so stopping three short of the limit leaves room to
    // finish the last one: from 35 bytes it can reach 39 at most.
    while (size < std::min(subject.size(), kSubjectBytesPerLine - 3)) {
      size += Text::FirstCharacter(subject.substr(size)).size();
    }
    // Each further word goes on a new line that starts with a space, which marks it as a
    // continuation of the header. An empty subject gives no word at all.
    header += fmt::format("{} =?UTF-8?B?{}?=", header.empty() ? "" : "\r\n", Base64(subject.substr(0, size)));
    subject.remove_prefix(size);
  }
  return header;
}

// Hands libcurl the next part of the message and shortens the view by it. Once the view is empty
// this returns 0, which ends the upload.
size_t ReadMessage(char* buffer, size_t, size_t capacity, void* unread) {
  auto& rest = *static_cast<std::string_view*>(unread);
  const size_t size = rest.copy(buffer, capacity);
  rest.remove_prefix(size);
  return size;
}

int AbortWhenStopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Any value but 0 makes libcurl abort the transfer.
  return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

std::string Transmit(const MailRelay& relay, const Mail& mail, const std::stop_token& stop) {
  // Has to outlive the transfer, since unread is a view into it.
  const std::string message = ComposeMail(relay.sender, mail);
  std::string_view unread = message;
  curl::List recipients;
  curl::Append(recipients, "<" + mail.recipient + ">");

  const curl::Easy owner = curl::NewEasy(fmt::format("smtp://{}:{}", relay.host, relay.port));
  CURL* easy = owner.get();
  // The connection starts unencrypted and has to switch to TLS; if the relay can't, the transfer
  // fails before the login and the message are sent.
  curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!relay.certificates.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, relay.certificates.c_str());
  if (!relay.user.empty()) {
    curl_easy_setopt(easy, CURLOPT_USERNAME, relay.user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, relay.password.c_str());
  }
  // libcurl copies string options, so a temporary will do here. It doesn't copy the recipient
  // list, which must stay alive until the transfer is over.
  curl_easy_setopt(easy, CURLOPT_MAIL_FROM, ("<" + relay.sender + ">").c_str());
  curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadMessage);
  curl_easy_setopt(easy, CURLOPT_READDATA, &unread);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
  // Without this libcurl wouldn't call AbortWhenStopped, and a stop request would go unnoticed
  // until the timeout.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &stop);
  const CURLcode code = curl_easy_perform(easy);
  return code == CURLE_OK ? "" : curl_easy_strerror(code);
}

}  // namespace

bool IsMailAddress(std::string_view text) {
  // Splits at the first "@". A second one would land in the domain, where that sign isn't allowed,
  // so the address is refused.
  const size_t at = text.find('@');
  return at != std::string_view::npos && text.size() <= kLongestAddress &&
         IsDottedWords(text.substr(0, at), "!#$%&'*+-/=?^_`{|}~") && IsDottedWords(text.substr(at + 1), "-");
}

std::string ComposeMail(const std::string& sender, const Mail& mail) {
  std::string message = fmt::format(
      "Date: {:%a, %d %b %Y %H:%M:%S} +0000\r\nFrom: <{}>\r\nTo: <{}>\r\nSubject:{}\r\nMIME-Version: 1.0\r\n"
      "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n",
      fmt::gmtime(std::time(nullptr)), sender, mail.recipient, EncodeSubject(mail.subject));
  // 57 is a multiple of three, so padding can occur on the last line alone. A body of 100 bytes
  // gives lines of 76 and 60 characters.
  for (size_t at = 0; at < mail.body.size(); at += kBodyBytesPerLine) {
    message += Base64(std::string_view(mail.body).substr(at, kBodyBytesPerLine)) + "\r\n";
  }
  return message;
}

void SendThroughRelay(const MailRelay& relay, const Mail& mail, std::function<void(const std::string&)> done) {
  // The addresses go into the headers and the SMTP commands unescaped, so they have to be checked
  // before anything is composed.
  if (!IsMailAddress(relay.sender) || !IsMailAddress(mail.recipient)) {
    // Posted like any other outcome, so the caller needn't expect done to run inside this call.
    return World::Post([done] { done("the sender or the recipient is no mail address"); });
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // Whatever is still being sent at the exit is stopped there.
  static std::list<std::jthread> senders;
  // The empty entry comes first because the thread needs its own position in order to be removed
  // later. A list keeps that position valid while other entries come and go.
  const auto sender = senders.emplace(senders.end());
  *sender = std::jthread([relay, mail, sender, done = std::move(done)](const std::stop_token& stop) mutable {
    // Transmit runs while the captures are being set up, so the whole transfer takes place on this
    // thread before anything is posted.
    World::Post([sender, done = std::move(done), error = Transmit(relay, mail, stop)] {
      // Erasing a jthread joins it, which a thread can't do to itself; hence it happens in the
      // posted task.
      senders.erase(sender);
      done(error);
    });
  });
}

}  // namespace Kelvane
