#include "platform/net/NetworkTransport.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "platform/net/Curl.h"
#include "platform/net/Url.h"

namespace Kelvane {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kMaxRedirects = 5;
constexpr int kMovedPermanently = 301;
constexpr int kFound = 302;
constexpr int kSeeOther = 303;
// How soon a cancellation or a silent stream is noticed.
constexpr int kPollMilliseconds = 100;

/// One exchange on the wire.
class Transfer {
 public:
  explicit Transfer(std::shared_ptr<HttpExchange> exchange)
      : _exchange(std::move(exchange)), _easy(curl::NewEasy(_exchange->request.url)) {
    SetRoute();
    SetContent();
    curl_easy_setopt(Easy(), CURLOPT_WRITEFUNCTION, &Transfer::OnBytes);
    curl_easy_setopt(Easy(), CURLOPT_WRITEDATA, this);
  }

  /// Sets the transfer up again for the address that a reply sends it to, if that is on the server it was addressed
  /// to. A request sent on elsewhere would take its secrets with it: the form, the tokens and the writes.
  bool Redirect() {
    const int status = Status();
    char* location = nullptr;
    curl_easy_getinfo(Easy(), CURLINFO_REDIRECT_URL, &location);
    if (!location || _redirects == kMaxRedirects) return false;
    const auto from = Url::Parse(_url);
    const auto to = Url::Parse(location);
    if (!from || !to || !from->IsSameServer(*to)) return false;
    ++_redirects;
    _url = location;
    curl_easy_setopt(Easy(), CURLOPT_URL, _url.c_str());
    // As browsers do: "see other" always, and the older two for a form, fetch the new address.
    if (status == kSeeOther ||
        ((status == kMovedPermanently || status == kFound) && _exchange->request.method == "POST")) {
      curl_easy_setopt(Easy(), CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(Easy(), CURLOPT_CUSTOMREQUEST, nullptr);
    }
    _body.clear();
    _waitingSince = SteadyClock::now();
    return true;
  }

  CURL* Easy() const { return _easy.get(); }
  bool IsCanceled() const { return _exchange->IsCanceled(); }
  // Nothing is read while the main thread has so much to catch up on, and that is no silence of the server's.
  bool IsOverdue() const {
    return !_isPaused &&
           std::chrono::duration<float>(SteadyClock::now() - _waitingSince).count() > _exchange->request.timeoutSeconds;
  }

  void ResumeWhenCaughtUp() {
    if (!_isPaused || _exchange->IsBackedUp()) return;
    _isPaused = false;
    _waitingSince = SteadyClock::now();
    curl_easy_pause(Easy(), CURLPAUSE_CONT);
  }

  void Finish(CURLcode code) {
    HttpResponse response{.status = Status(), .body = std::move(_body)};
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(Easy(), CURLH_HEADER, -1, header));) {
      response.headers.emplace_back(header->name, header->value);
    }
    if (code != CURLE_OK) response.networkError = curl_easy_strerror(code);
    _exchange->Finish(std::move(response));
  }

 private:
  void SetRoute() {
    // Redirects are followed here, by Redirect, and not by libcurl, which would follow them to any server.
    curl_easy_setopt(Easy(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(Easy(), CURLOPT_FOLLOWLOCATION, 0L);
    // What is meant for this machine must not travel to a proxy.
    if (const auto url = Url::Parse(_exchange->request.url); url && url->IsLoopback()) {
      curl_easy_setopt(Easy(), CURLOPT_NOPROXY, "*");
    }
  }

  void SetContent() {
    const HttpRequest& request = _exchange->request;
    for (const auto& [name, value] : request.headers) curl::Append(_headers, fmt::format("{}: {}", name, value));
    curl_easy_setopt(Easy(), CURLOPT_HTTPHEADER, _headers.get());
    curl_easy_setopt(Easy(), CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.body.empty()) return;
    curl_easy_setopt(Easy(), CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(Easy(), CURLOPT_POSTFIELDS, request.body.data());
  }

  int Status() const {
    long status = 0;
    curl_easy_getinfo(Easy(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  static size_t OnBytes(char* bytes, size_t, size_t count, void* transfer) {
    return static_cast<Transfer*>(transfer)->Take({bytes, count});
  }

  size_t Take(std::string_view bytes) {
    if (_exchange->isStream && Status() / 100 == 2) {
      // libcurl hands the same bytes again after the pause.
      if ((_isPaused = _exchange->IsBackedUp())) return CURL_WRITEFUNC_PAUSE;
      _waitingSince = SteadyClock::now();
      _exchange->Deliver(std::string(bytes));
      return bytes.size();
    }
    _body += bytes;
    return _body.size() <= _exchange->request.maxBodyBytes ? bytes.size() : CURL_WRITEFUNC_ERROR;
  }

  std::shared_ptr<HttpExchange> _exchange;
  std::string _url = _exchange->request.url;
  int _redirects = 0;
  curl::List _headers;
  curl::Easy _easy;
  std::string _body;
  SteadyClock::time_point _waitingSince = SteadyClock::now();
  bool _isPaused = false;
};

}  // namespace

class NetworkTransport::Worker {
 public:
  void Add(std::shared_ptr<HttpExchange> exchange) {
    const std::lock_guard lock(_mutex);
    _arrivals.push_back(std::move(exchange));
    curl_multi_wakeup(_multi.get());
  }

 private:
  static CURLM* NewMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
  }

  void Run(const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
    while (!stop.stop_requested()) {
      AdmitArrivals();
      int running = 0;
      curl_multi_perform(_multi.get(), &running);
      FinishCompleted();
      DropCanceledAndOverdue();
      for (const auto& [easy, transfer] : _transfers) transfer->ResumeWhenCaughtUp();
      curl_multi_poll(_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    while (!_transfers.empty()) Remove(_transfers.begin()->first);
  }

  void AdmitArrivals() {
    std::unique_lock lock(_mutex);
    auto arrivals = std::exchange(_arrivals, {});
    lock.unlock();
    for (auto& exchange : arrivals) {
      auto transfer = std::make_unique<Transfer>(std::move(exchange));
      CURL* easy = transfer->Easy();
      curl_multi_add_handle(_multi.get(), easy);
      _transfers.emplace(easy, std::move(transfer));
    }
  }

  void FinishCompleted() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &left)) {
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      Transfer& transfer = *_transfers.at(easy);
      curl_multi_remove_handle(_multi.get(), easy);
      if (result == CURLE_OK && transfer.Redirect()) {
        curl_multi_add_handle(_multi.get(), easy);
        continue;
      }
      transfer.Finish(result);
      _transfers.erase(easy);
    }
  }

  void DropCanceledAndOverdue() {
    for (auto next = _transfers.begin(); next != _transfers.end();) {
      Transfer& transfer = *(next++)->second;
      if (!transfer.IsCanceled() && !transfer.IsOverdue()) continue;
      transfer.Finish(CURLE_OPERATION_TIMEDOUT);
      Remove(transfer.Easy());
    }
  }

  void Remove(CURL* easy) {
    curl_multi_remove_handle(_multi.get(), easy);
    _transfers.erase(easy);
  }

  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{NewMulti(), curl_multi_cleanup};
  std::mutex _mutex;
  std::vector<std::shared_ptr<HttpExchange>> _arrivals;
  std::map<CURL*, std::unique_ptr<Transfer>> _transfers;
  // Last, so that the thread has ended before anything that it uses goes.
  std::jthread _thread{[this](const std::stop_token& stop) { Run(stop); }};
};

NetworkTransport::NetworkTransport() : _worker(std::make_unique<Worker>()) {}

NetworkTransport::~NetworkTransport() = default;

void NetworkTransport::Begin(std::shared_ptr<HttpExchange> exchange) { _worker->Add(std::move(exchange)); }

}  // namespace Kelvane
