/*
 * Carries replies from a transport's threads to callbacks on the main thread. Stream registers the
 * callbacks under an id and gives the transport an exchange; Deliver and Finish fill that
 * exchange's locked inbox and post HandOver, which looks the id up again and runs the callbacks. A
 * call is open for as long as its id is in the map, so removing the entry is what cancels or
 * completes it.
 */
#include "platform/net/Http.h"

#include <deque>
#include <map>
#include <mutex>

#include <fmt/core.h>

#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/net/NetworkTransport.h"

namespace Kelvane {
namespace {

/// All web requests share one transport, and its thread ends with the last of them.
std::shared_ptr<HttpTransport> SharedTransport() {
  // Weak, so that the web requests alone keep the transport alive; the next request after the last
  // one is gone makes a new one.
  static std::weak_ptr<HttpTransport> current;
  std::shared_ptr<HttpTransport> transport = current.lock();
  if (!transport) current = transport = std::make_shared<NetworkTransport>();
  return transport;
}

}  // namespace

std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (Text::EqualsIgnoringCase(key, name)) return value;
  }
  return {};
}

std::string HttpResponse::ErrorText() const {
  // On success networkError is empty, so one branch serves both cases.
  return IsNetworkError() || IsSuccess() ? networkError : fmt::format("HTTP {}", status);
}

// The callbacks stay here, so that no other thread ever touches what they hold.
struct HttpTransport::Calls {
  struct Call {
    std::shared_ptr<HttpExchange> exchange;
    OnData onData;
    OnResponse onResponse;
  };
  std::map<CallId, Call> open;
  CallId lastId = 0;
};

HttpTransport::HttpTransport() : _calls(std::make_shared<Calls>()) {}

HttpTransport::~HttpTransport() = default;

HttpTransport::CallId HttpTransport::Send(HttpRequest request, OnResponse onResponse) {
  return Stream(std::move(request), nullptr, std::move(onResponse));
}

HttpTransport::CallId HttpTransport::Stream(HttpRequest request, OnData onData, OnResponse onEnd) {
  const CallId id = ++_calls->lastId;
  auto exchange = std::make_shared<HttpExchange>(std::move(request), onData != nullptr, id, _calls);
  // Registered before Begin, since HandOver drops whatever arrives for an id that isn't in the
  // map.
  _calls->open[id] = {exchange, std::move(onData), std::move(onEnd)};
  Begin(std::move(exchange));
  return id;
}

void HttpTransport::Cancel(CallId call) {
  // Removing the entry silences the callbacks at once; the flag lets the transport, which may
  // still hold the exchange, notice and stop. An id that is no longer open is ignored.
  if (const auto entry = _calls->open.extract(call)) entry.mapped().exchange->_isCanceled = true;
}

void HttpTransport::Hold(CallId call) {
  if (const auto open = _calls->open.find(call); open != _calls->open.end()) open->second.exchange->SetHeld(true);
}

void HttpTransport::Resume(CallId call) {
  if (const auto open = _calls->open.find(call); open != _calls->open.end()) open->second.exchange->SetHeld(false);
}

namespace {

// A few milliseconds of work for the main thread, even when every piece of it is an event.
constexpr size_t kStreamBytesPerFrame = 64 << 10;
// Far more than any record, and little memory.
constexpr size_t kMostUnreadBytes = 8 << 20;

}  // namespace

// What has arrived and the main thread has not yet been handed.
struct HttpExchange::Inbox {
  HttpTransport::CallId id;
  // Weak, so a hand-over still waiting in the queue doesn't keep the callbacks alive once the
  // transport is gone.
  std::weak_ptr<HttpTransport::Calls> calls;
  std::mutex mutex;
  std::deque<std::string> unread;
  size_t unreadBytes = 0;
  std::optional<HttpResponse> end;
  // Whether a HandOver is already queued, so that many pieces share one.
  bool isPosted = false;
  bool isHeld = false;
};

HttpExchange::HttpExchange(HttpRequest request, bool isStream, HttpTransport::CallId id,
                           std::weak_ptr<HttpTransport::Calls> calls)
    : request(std::move(request)), isStream(isStream), _inbox(std::make_shared<Inbox>()) {
  _inbox->id = id;
  _inbox->calls = std::move(calls);
}

bool HttpExchange::IsBackedUp() const {
  const std::scoped_lock lock(_inbox->mutex);
  return _inbox->unreadBytes >= kMostUnreadBytes;
}

void HttpExchange::Deliver(std::string data) const {
  const std::scoped_lock lock(_inbox->mutex);
  _inbox->unreadBytes += data.size();
  _inbox->unread.push_back(std::move(data));
  Post();
}

void HttpExchange::Finish(HttpResponse response) const {
  // The oversized body and the headers are dropped, but the status stays.
  if (response.body.size() > request.maxBodyBytes) {
    response = {.status = response.status,
                .networkError = fmt::format("the reply is over the {} bytes that it may have", request.maxBodyBytes)};
  }
  const std::scoped_lock lock(_inbox->mutex);
  _inbox->end = std::move(response);
  Post();
}

void HttpExchange::SetHeld(bool isHeld) const {
  const std::scoped_lock lock(_inbox->mutex);
  _inbox->isHeld = isHeld;
  // Post did nothing while the inbox was held, so what arrived since then has to be announced now.
  if (!isHeld && (!_inbox->unread.empty() || _inbox->end)) Post();
}

// With the inbox locked.
void HttpExchange::Post() const {
  // The hold is tested first: if a held inbox were marked as posted, the Post on resuming would
  // return early and the stream would stall.
  if (_inbox->isHeld || std::exchange(_inbox->isPosted, true)) return;
  World::Post([inbox = _inbox] { HandOver(inbox); });
}

void HttpExchange::HandOver(const std::shared_ptr<Inbox>& inbox) {
  const auto calls = inbox->calls.lock();
  const bool isOpen = calls && calls->open.contains(inbox->id);
  std::string data;
  std::optional<HttpResponse> end;
  {
    const std::scoped_lock lock(inbox->mutex);
    if (isOpen && inbox->isHeld) {
      // This hand-over is used up, so the mark has to go for Resume to be able to queue another.
      inbox->isPosted = false;
      return;
    }
    if (!isOpen) inbox->unread.clear();
    // Takes at least one piece, however large, and then more while the sum stays within the limit.
    // Of two pieces of 40 KiB and 30 KiB, the second waits for the next hand-over.
    for (auto& unread = inbox->unread;
         !unread.empty() && (data.empty() || data.size() + unread.front().size() <= kStreamBytesPerFrame);
         unread.pop_front()) {
      data += unread.front();
    }
    inbox->unreadBytes = isOpen ? inbox->unreadBytes - data.size() : 0;
    if (!inbox->unread.empty()) {
      // isPosted stays true here, so a Deliver in between doesn't queue a second hand-over.
      World::Post([inbox] { HandOver(inbox); });
    } else {
      // The end is taken only once no piece is left, which keeps it behind the data.
      end = std::exchange(inbox->end, std::nullopt);
      inbox->isPosted = false;
    }
  }
  if (!isOpen) return;
  if (!data.empty()) {
    // Cancelling erases the map's entry, so the function is run from a copy. The inbox is unlocked
    // by now, because the callback may call Hold or Resume, which lock it.
    const HttpTransport::OnData onData = calls->open.at(inbox->id).onData;  // It may cancel its own call.
    onData(data);
  }
  if (!end) return;
  {
    // What the data began may still be under way, and the end waits for it.
    const std::scoped_lock lock(inbox->mutex);
    // If the callback called Hold, the end goes back into the inbox, where SetHeld(false) finds it
    // and posts again.
    if (inbox->isHeld) return void(inbox->end = std::move(end));
  }
  // Looked up again, as the data callback may have cancelled the call. Extracting first closes the
  // call before its last callback runs, while the node keeps that function alive.
  if (const auto entry = calls->open.extract(inbox->id)) entry.mapped().onResponse(*end);
}

// The callback captures this, which is why the class can't be copied and its destructor must
// cancel. _transport is declared before _call, so it is set by the time Send is called.
WebRequest::WebRequest(HttpRequest request)
    : _transport(SharedTransport()),
      _call(_transport->Send(std::move(request), [this](const HttpResponse& response) { _response = response; })) {}

WebRequest::~WebRequest() { _transport->Cancel(_call); }

}  // namespace Kelvane
