// HTTP requests and streams that run off the main thread and complete on it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvane {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The value of a header, whatever the letter case of its name; empty when there is none.
std::string FindHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  /// For a request, the time that all of it may take; for a stream, the longest silence.
  float timeoutSeconds = 15;
  /// The most that the body of a reply may hold, short of a stream's; a longer one is no reply, but a network error.
  std::size_t maxBodyBytes = std::size_t{16} << 20;
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;
  std::string body;
  /// Why no whole reply arrived. It never holds the address, which may carry a token.
  std::string networkError;

  bool IsNetworkError() const { return !networkError.empty(); }
  bool IsSuccess() const { return !IsNetworkError() && status / 100 == 2; }
  /// The network error, or the status of a refusal; empty on success.
  std::string ErrorText() const;
};

class HttpExchange;

/// Carries requests to a server. Main thread only. No callback runs inside the call that took it, nor after the
/// transport is gone.
class HttpTransport {
 public:
  using OnResponse = std::function<void(const HttpResponse&)>;
  using OnData = std::function<void(std::string_view)>;
  using CallId = std::uint64_t;

  HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;
  virtual ~HttpTransport();

  CallId Send(HttpRequest request, OnResponse onResponse);
  /// Hands over the body of a successful reply piece by piece; `onEnd` gets the reply without it.
  CallId Stream(HttpRequest request, OnData onData, OnResponse onEnd);
  /// None of the call's callbacks runs after this.
  void Cancel(CallId call);
  /// Hands the stream nothing more, nor its end, until `Resume`. What arrives meanwhile waits in the call's inbox,
  /// and a full inbox holds the server back.
  void Hold(CallId call);
  void Resume(CallId call);

 protected:
  /// Starts the work, on any thread that the transport likes.
  virtual void Begin(std::shared_ptr<HttpExchange> exchange) = 0;

 private:
  friend class HttpExchange;
  struct Calls;
  std::shared_ptr<Calls> _calls;
};

/// One call as a transport sees it. Usable from any thread.
///
/// A stream's pieces wait here for the main thread, which reads a few of them each frame, and its end comes after
/// the last of them.
class HttpExchange {
 public:
  HttpExchange(HttpRequest request, bool isStream, HttpTransport::CallId id, std::weak_ptr<HttpTransport::Calls> calls);

  const HttpRequest request;
  const bool isStream;

  bool IsCanceled() const { return _isCanceled; }
  /// Whether so much is still unread that the transport should read no more from the server for now.
  bool IsBackedUp() const;
  void Deliver(std::string data) const;
  void Finish(HttpResponse response) const;

 private:
  friend class HttpTransport;
  struct Inbox;
  void SetHeld(bool isHeld) const;
  void Post() const;
  static void HandOver(const std::shared_ptr<Inbox>& inbox);

  std::atomic<bool> _isCanceled = false;
  std::shared_ptr<Inbox> _inbox;
};

/// One request over the network for a routine to wait on. Destroying it abandons the request.
class WebRequest {
 public:
  explicit WebRequest(HttpRequest request);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  bool IsDone() const { return _response.has_value(); }
  const HttpResponse& Response() const { return _response.value(); }

 private:
  std::shared_ptr<HttpTransport> _transport;
  std::optional<HttpResponse> _response;
  HttpTransport::CallId _call;
};

}  // namespace Kelvane
