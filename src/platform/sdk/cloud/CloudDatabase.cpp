#include "platform/sdk/cloud/CloudDatabase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Kelvane::sdk {
namespace {

constexpr size_t kLongestChildName = 768;
constexpr size_t kMaxWritesAtOnce = 16;
constexpr int kMaxAttempts = 25;
constexpr int kUnauthorized = 401;
constexpr int kPreconditionFailed = 412;

// The server sends a keep-alive every half minute.
constexpr float kLongestSilenceSeconds = 90;
constexpr float kFirstRetrySeconds = 0.5f;
constexpr float kLongestRetrySeconds = 30;
// A server that drops each stream soon after it opens is waited for ever longer.
constexpr double kLastingStreamSeconds = 30;

std::string Encode(const DatabasePath& path) {
  std::string encoded;
  for (const std::string& name : path) encoded += "/" + Text::PercentEncode(name);
  return encoded;
}

Outcome FaultOf(const HttpResponse& response) {
  return Outcome::Faulted(response.IsNetworkError() ? AuthError::NetworkRequestFailed : AuthError::Failure,
                          response.IsSuccess() ? "the server's reply makes no sense" : response.ErrorText());
}

}  // namespace

bool IsChildName(std::string_view name) {
  const auto isForbidden = [](unsigned char c) {
    return c < 0x20 || c == 0x7f || std::string_view(".$#[]/").find(static_cast<char>(c)) != std::string_view::npos;
  };
  return !name.empty() && name.size() <= kLongestChildName && std::ranges::none_of(name, isForbidden);
}

CloudDatabase::CloudDatabase(HttpTransport& transport, CloudAuth& auth, const std::string& url)
    : _transport(transport), _auth(auth), _url(url.substr(0, url.find('?'))) {
  if (url.size() > _url.size() + 1) _query = url.substr(_url.size() + 1) + "&";
}

void CloudDatabase::RunTransaction(const DatabasePath& path, TransactionFunction function, Completion done) {
  Enqueue(path, {.function = std::move(function), .done = std::move(done)});
}

void CloudDatabase::Remove(const DatabasePath& path, Completion done) { Enqueue(path, {.done = std::move(done)}); }

void CloudDatabase::Enqueue(const DatabasePath& path, Write write) {
  if (path.empty() || !std::ranges::all_of(path, IsChildName)) {
    return _scheduler.Soon(
        [done = write.done] { done(Outcome::Faulted(AuthError::Failure, "the database allows no such name")); });
  }
  write.path = Encode(path);
  const auto place = write.function ? _waiting.end() : _waiting.begin();
  _waiting.insert(place, std::make_shared<Write>(std::move(write)));
  StartWaitingWrites();
}

void CloudDatabase::StartWaitingWrites() {
  auto next = _waiting.begin();
  while (next != _waiting.end() && !_isRemoving && _busyPaths.size() < kMaxWritesAtOnce) {
    const WritePtr write = *next;
    const bool isRemoval = !write->function;
    if (isRemoval && !_busyPaths.empty()) return;
    if (!_busyPaths.insert(write->path).second) {
      ++next;
      continue;
    }
    next = _waiting.erase(next);
    _isRemoving = isRemoval;
    Send(write, isRemoval ? HttpRequest{"DELETE"} : HttpRequest{.headers = {{"X-Firebase-ETag", "true"}}});
  }
}

void CloudDatabase::Send(const WritePtr& write, const HttpRequest& request, bool mayRenewToken) {
  _auth.WithIdToken([=, this](const Outcome& outcome, const std::string& idToken) {
    if (!outcome.IsCompleted()) return Finish(write, outcome);
    HttpRequest addressed = request;
    addressed.url = AddressOf(write->path, idToken);
    _transport.Send(std::move(addressed), [=, this](const HttpResponse& response) {
      if (response.status != kUnauthorized || !mayRenewToken) return Continue(write, request.method, response);
      _auth.RejectIdToken(idToken);
      Send(write, request, false);
    });
  });
}

void CloudDatabase::Continue(const WritePtr& write, const std::string& method, const HttpResponse& response) {
  const std::optional<WireJson> stored = WireJson::Parse(response.body);
  if (response.IsNetworkError() || !stored) return Finish(write, FaultOf(response));
  if (response.IsSuccess() && method == "DELETE")
    return Finish(write, stored->IsNull() ? Outcome() : FaultOf(response));
  if (response.IsSuccess() && method == "PUT") return Finish(write, {});

  // A read, and a write that came too late, both tell what is stored now.
  const std::string tag = FindHeader(response.headers, "ETag");
  const bool tellsValue = response.IsSuccess() || (method == "PUT" && response.status == kPreconditionFailed);
  if (!tellsValue || tag.empty() || ++write->attempts > kMaxAttempts) return Finish(write, FaultOf(response));
  const std::optional<WireJson> value = write->function(*stored);
  if (!value) return Finish(write, {});
  Send(write,
       {.method = "PUT", .headers = {{"If-Match", tag}, {"Content-Type", "application/json"}}, .body = value->Dump()});
}

void CloudDatabase::Finish(const WritePtr& write, const Outcome& outcome) {
  _busyPaths.erase(write->path);
  if (std::exchange(_isRemoving, false) && outcome.IsCompleted()) CancelWaitingBelow(write->path);
  write->done(outcome);
  StartWaitingWrites();
}

void CloudDatabase::CancelWaitingBelow(const std::string& path) {
  _waiting.remove_if([&](const WritePtr& write) {
    if (!write->function || !(write->path + "/").starts_with(path + "/")) return false;
    _scheduler.Soon([write] { write->done(Outcome::Canceled()); });
    return true;
  });
}

std::string CloudDatabase::AddressOf(const std::string& path, const std::string& idToken) const {
  return _url + path + ".json?" + _query + "auth=" + Text::PercentEncode(idToken);
}

ChildListener::ChildListener(CloudDatabase& database, const DatabasePath& path, OnChild onAdded, OnChild onChanged,
                             IsWanted isWanted)
    : _database(database),
      _path(Encode(path)),
      _onAdded(std::move(onAdded)),
      _onChanged(std::move(onChanged)),
      _isWanted(std::move(isWanted)) {
  Connect();
}

ChildListener::~ChildListener() { _database._transport.Cancel(_stream); }

void ChildListener::Connect() {
  _database._auth.WithIdToken(_scheduler.Guard([this](const Outcome& outcome, const std::string& idToken) {
    outcome.IsCompleted() ? Open(idToken) : Reconnect(outcome.IsFaulted() ? outcome.message : "signed out");
  }));
}

void ChildListener::Open(const std::string& idToken) {
  _idToken = idToken;
  _reader = {};
  _isDroppingInStream = false;
  _stream = _database._transport.Stream(
      {.url = _database.AddressOf(_path, idToken),
       .headers = {{"Accept", "text/event-stream"}},
       .timeoutSeconds = kLongestSilenceSeconds},
      [this](std::string_view data) { Take(data); },
      [this](const HttpResponse& response) {
        if (response.status == kUnauthorized) _database._auth.RejectIdToken(_idToken);
        Reconnect(response.IsSuccess() ? "the server closed the stream" : response.ErrorText());
      });
}

void ChildListener::Take(std::string_view data) {
  for (const StreamEvent& event : _reader.Feed(data)) {
    if (event.name == "auth_revoked") _database._auth.RejectIdToken(_idToken);
    if (event.name == "auth_revoked" || event.name == "cancel") return Reconnect("the server ended the listening");
    if (event.name != "put" && event.name != "patch") continue;
    const WireJson change = WireJson::ParseOrNull(event.data);
    if (!change["path"].Text().starts_with('/')) return Reconnect("the server's event makes no sense");
    if (!_soundSince) _soundSince = Clock::PreciseUnscaledTime();
    Apply(event.name, change);
  }
  if (_reader.IsOverfull()) Reconnect("the server's event has no end");
}

void ChildListener::Apply(const std::string& kind, const WireJson& change) {
  const std::string path = change["path"].Text().substr(1);
  const WireJson& data = change["data"];
  if (!path.empty()) return Store(kind == "put" ? path : path + "/", data);
  if (kind == "put") {
    std::set<std::string_view> kept;
    for (const auto& [key, value] : data.Fields()) kept.insert(key);
    std::erase_if(_children, [&](const auto& child) { return !kept.contains(child.first); });
  }
  for (const auto& [key, value] : data.Fields()) Store(key, value);
}

void ChildListener::Store(const std::string& path, const WireJson& value) {
  // A change deeper down makes the child a nested record; what is in it is not followed.
  const size_t slash = path.find('/');
  const ChildEvent event{.key = path.substr(0, slash),
                         .value = slash == std::string::npos ? value : WireJson::Object()};
  if (_isWanted && !_isWanted(event.key)) {
    ++_droppedCount;
    if (!std::exchange(_isDroppingInStream, true)) {
      Log::Warning("The cloud record holds keys that name nothing here; they are dropped");
    }
    return;
  }
  if (event.value.IsNull()) {
    _children.erase(event.key);
    return;
  }
  const std::string text = event.value.Dump();
  const auto [child, isNew] = _children.try_emplace(event.key);
  if (std::exchange(child->second, text) != text) (isNew ? _onAdded : _onChanged)(event);
}

void ChildListener::Reconnect(const std::string& reason) {
  _database._transport.Cancel(_stream);
  if (_soundSince &&
      Clock::PreciseUnscaledTime() - *std::exchange(_soundSince, std::nullopt) >= kLastingStreamSeconds) {
    _failures = 0;
  }
  const float pause = std::min(std::ldexp(kFirstRetrySeconds, _failures++), kLongestRetrySeconds);
  _scheduler.After(pause, [this] { Connect(); });
  _onChanged({.error = reason});
}

}  // namespace Kelvane::sdk
