#include "platform/net/Http.h"

#include <map>

#include <fmt/core.h>

#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/net/NetworkTransport.h"

namespace Kelvane {
namespace {

/// All web requests share one transport, and its thread ends with the last of them.
std::shared_ptr<HttpTransport> SharedTransport() {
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
  _calls->open[id] = {exchange, std::move(onData), std::move(onEnd)};
  Begin(std::move(exchange));
  return id;
}

void HttpTransport::Cancel(CallId call) {
  if (const auto entry = _calls->open.extract(call)) entry.mapped().exchange->_isCanceled = true;
}

HttpExchange::HttpExchange(HttpRequest request, bool isStream, HttpTransport::CallId id,
                           std::weak_ptr<HttpTransport::Calls> calls)
    : request(std::move(request)), isStream(isStream), _id(id), _calls(std::move(calls)) {}

void HttpExchange::Deliver(std::string data) const {
  World::Post([id = _id, weakCalls = _calls, data = std::move(data)] {
    const auto calls = weakCalls.lock();
    if (!calls || !calls->open.contains(id)) return;
    const HttpTransport::OnData onData = calls->open.at(id).onData;  // It may cancel its own call.
    onData(data);
  });
}

void HttpExchange::Finish(HttpResponse response) const {
  World::Post([id = _id, weakCalls = _calls, response = std::move(response)] {
    const auto calls = weakCalls.lock();
    if (!calls) return;
    if (const auto entry = calls->open.extract(id)) entry.mapped().onResponse(response);
  });
}

WebRequest::WebRequest(HttpRequest request)
    : _transport(SharedTransport()),
      _call(_transport->Send(std::move(request), [this](const HttpResponse& response) { _response = response; })) {}

WebRequest::~WebRequest() { _transport->Cancel(_call); }

}  // namespace Kelvane
