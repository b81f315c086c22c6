/*
 * Two machines share one database address and one account here. Writes wait in a list and start as
 * soon as their path is free, and each ends once in Finish, which also starts the next ones.
 * Transactions are optimistic: they read a value with its ETag, compute, write with If-Match, and
 * try again on a 412. The listener runs the other way: stream bytes become events, events become
 * children within a budget per frame, and each child is compared with the text last reported.
 * Whatever breaks a stream leads to Reconnect, which opens a new one after a pause.
 */
#include "platform/sdk/cloud/CloudDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Kelvane::sdk {
namespace {

// In bytes, as `size()` counts them, so a name in UTF-8 may hold fewer characters.
constexpr size_t kLongestChildName = 768;
// Bounds both the writes under way and, within one write to children, the reads in flight.
constexpr size_t kMaxWritesAtOnce = 16;
constexpr int kMaxAttempts = 25;
constexpr int kUnauthorized = 401;
constexpr int kPreconditionFailed = 412;

// The server sends a keep-alive every half minute.
constexpr float kLongestSilenceSeconds = 90;
constexpr float kFirstRetrySeconds = 0.5f;
// The pauses run 0.5, 1, 2, 4, 8, 16 and then 30 seconds; a count so high that the doubling
// overflows to infinity still gives 30.
constexpr float kLongestRetrySeconds = 30;
// A server that drops each stream soon after it opens is waited for ever longer.
constexpr double kLastingStreamSeconds = 30;
// A few milliseconds of a frame, however the events are cut.
constexpr std::size_t kChildrenPerFrame = 1000;
constexpr std::size_t kEventBytesPerFrame = 256 << 10;

constexpr std::string_view kUnfitLine =
    "The cloud record holds values that aren't JSON or have no place here; they are dropped";

/// The wait before the next try of something that has failed that many times, doubling up to half a minute.
float RetryPause(int failures) { return std::min(std::ldexp(kFirstRetrySeconds, failures), kLongestRetrySeconds); }

// Each name gets a slash before it, so an empty path gives an empty string, which is the root.
// Enqueue refuses that for a write, but a listener may have it.
std::string Encode(const DatabasePath& path) {
  std::string encoded;
  for (const std::string& name : path) encoded += "/" + Text::PercentEncode(name);
  return encoded;
}

// A reply with a success status gets here when its content is unusable, such as a body that isn't
// JSON or a missing tag, so there is no error text of the server to pass on.
Outcome FaultOf(const HttpResponse& response) {
  return Outcome::Faulted(response.IsNetworkError() ? AuthError::NetworkRequestFailed : AuthError::Failure,
                          response.IsSuccess() ? "the server's reply makes no sense" : response.ErrorText());
}

}  // namespace

bool IsChildName(std::string_view name) {
  // The parameter is unsigned so that the bytes of UTF-8 above 0x7f don't turn negative and count
  // as control characters.
  const auto isForbidden = [](unsigned char c) {
    return c < 0x20 || c == 0x7f || std::string_view(".$#[]/").find(static_cast<char>(c)) != std::string_view::npos;
  };
  return !name.empty() && name.size() <= kLongestChildName && std::ranges::none_of(name, isForbidden);
}

CloudDatabase::CloudDatabase(HttpTransport& transport, CloudAuth& auth, const std::string& url)
    : _transport(transport), _auth(auth), _url(url.substr(0, url.find('?'))) {
  // From "base?ns=demo" come `_url` "base" and `_query` "ns=demo&"; from "base?" the query stays
  // empty, as nothing follows the question mark.
  if (url.size() > _url.size() + 1) _query = url.substr(_url.size() + 1) + "&";
}

// Adds up the pauses that Continue makes: 24 of them, as the first read takes one of the 25
// attempts. That is 31.5 seconds for the first six and 18 times 30 for the rest, 571.5 in all.
double CloudDatabase::LongestRetryingSeconds() {
  double seconds = 0;
  for (int refusals = 1; refusals < kMaxAttempts; ++refusals) seconds += RetryPause(refusals - 1);
  return seconds;
}

// The kind of a write follows from which of its fields are set. `function` must not be empty, as
// IsRemoval would then take the write for a removal.
void CloudDatabase::RunTransaction(const DatabasePath& path, TransactionFunction function, Completion done) {
  Enqueue(path, {.function = std::move(function), .done = std::move(done)});
}

void CloudDatabase::RunTransactions(const DatabasePath& path, std::vector<ChildTransaction> children, Completion done) {
  const bool isEachAChild =
      std::ranges::all_of(children, [](const ChildTransaction& child) { return IsChildName(child.name); });
  // An empty list has to end here, as a completed transaction: a write with neither function nor
  // children counts as a removal and would delete the record.
  if (children.empty() || !isEachAChild) {
    return _scheduler.Soon([done = std::move(done), isEachAChild] {
      done(isEachAChild ? Outcome() : Outcome::Faulted(AuthError::Failure, "the database allows no such name"));
    });
  }
  Enqueue(path, {.children = std::move(children), .done = std::move(done)});
}

void CloudDatabase::Remove(const DatabasePath& path, Completion done) { Enqueue(path, {.done = std::move(done)}); }

void CloudDatabase::Enqueue(const DatabasePath& path, Write write) {
  if (path.empty() || !std::ranges::all_of(path, IsChildName)) {
    return _scheduler.Soon(
        [done = write.done] { done(Outcome::Faulted(AuthError::Failure, "the database allows no such name")); });
  }
  write.path = Encode(path);
  // A removal overtakes all that waits, so that the older writes below its path are still in the
  // list to be canceled when it succeeds.
  const auto place = write.IsRemoval() ? _waiting.begin() : _waiting.end();
  _waiting.insert(place, std::make_shared<Write>(std::move(write)));
  StartWaitingWrites();
}

// Called whenever a write is added or ends. It goes through the list in order and starts what may
// run now; the rest stays where it is.
void CloudDatabase::StartWaitingWrites() {
  auto next = _waiting.begin();
  while (next != _waiting.end() && !_isRemoving && _busyPaths.size() < kMaxWritesAtOnce) {
    const WritePtr write = *next;
    const bool isRemoval = write->IsRemoval();
    // Returning, rather than passing on to the next write, keeps later writes from starting, so
    // the busy paths drain and the removal gets its turn.
    if (isRemoval && !_busyPaths.empty()) return;
    // The insertion both tests the path and claims it. A write whose path is taken keeps its
    // place, which keeps the writes of one path in order. Only equal paths exclude each other:
    // "/a" and "/a/b" may run together.
    if (!_busyPaths.insert(write->path).second) {
      ++next;
      continue;
    }
    next = _waiting.erase(next);
    _isRemoving = isRemoval;
    if (!write->children.empty()) {
      BeginChildTransactions(write);
    } else {
      // A removal goes out without a tag, whatever is stored. A transaction begins with a read
      // that asks for the ETag its write will need.
      Send(write, isRemoval ? HttpRequest{"DELETE"} : HttpRequest{.headers = {{"X-Firebase-ETag", "true"}}});
    }
  }
}

void CloudDatabase::Send(const WritePtr& write, const HttpRequest& request, const OnResponse& then,
                         bool mayRenewToken) {
  // The capture copies `request` and `then`, though they are references, because the token and the
  // reply may come after the caller's own are gone.
  _auth.WithIdToken([=, this](const Outcome& outcome, const std::string& idToken) {
    if (!outcome.IsCompleted()) return Finish(write, outcome);
    const std::string_view target = request.url.empty() ? write->path : request.url;
    const std::size_t question = std::min(target.find('?'), target.size());
    HttpRequest addressed = request;
    addressed.url = AddressOf(std::string(target.substr(0, question)), idToken, target.substr(question));
    _transport.Send(std::move(addressed), [=, this](const HttpResponse& response) {
      // Several reads of one write can be in flight; once one has failed and finished it, the
      // replies to the others mean nothing.
      if (write->isFinished) return;
      if (response.status != kUnauthorized || !mayRenewToken) return then(response);
      // The refused token is given up before the request is repeated. The repeat may not renew
      // again, so a second 401 reaches `then` as an ordinary failure.
      _auth.RejectIdToken(idToken);
      Send(write, request, then, false);
    });
  });
}

void CloudDatabase::Send(const WritePtr& write, const HttpRequest& request) {
  // The method is captured because the response doesn't say what was asked, and Continue decides
  // by it.
  Send(write, request,
       [this, write, method = request.method](const HttpResponse& response) { Continue(write, method, response); });
}

// The record's tag comes first: the children read after it are at least as new, and the update is refused when
// anything in the record has changed since. So nothing of the record but its tag and the children named is read.
void CloudDatabase::BeginChildTransactions(const WritePtr& write) {
  const HttpRequest tagOnly{.url = write->path + "?print=silent", .headers = {{"X-Firebase-ETag", "true"}}};
  Send(write, tagOnly, [this, write](const HttpResponse& response) {
    write->tag = FindHeader(response.headers, "ETag");
    // Without a tag the update couldn't be made conditional, so a missing one ends the write.
    if (response.IsNetworkError() || !response.IsSuccess() || write->tag.empty()) {
      return Finish(write, FaultOf(response));
    }
    // Set anew here because a refused update comes back to this point with the same write.
    write->stored.assign(write->children.size(), std::nullopt);
    write->readsStarted = 0;
    write->readsLeft = write->children.size();
    // Starts up to sixteen reads, and each reply starts one more, so no more are in flight. With
    // three children the other thirteen calls return at once.
    for (std::size_t read = 0; read < kMaxWritesAtOnce; ++read) ReadNextChild(write);
  });
}

void CloudDatabase::ReadNextChild(const WritePtr& write) {
  if (write->isFinished || write->readsStarted == write->children.size()) return;
  const std::size_t index = write->readsStarted++;
  // A child is held to the same bound as in the stream, before anything of it is read.
  const HttpRequest read{.url = write->path + "/" + Text::PercentEncode(write->children[index].name),
                         .maxBodyBytes = ChildListener::kLargestChildBytes};
  Send(write, read, [this, write, index](const HttpResponse& response) {
    std::optional<WireJson> stored = WireJson::Parse(response.body);
    if (response.IsNetworkError() || !response.IsSuccess() || !stored) return Finish(write, FaultOf(response));
    write->stored[index] = std::move(stored);
    ReadNextChild(write);
    // `readsLeft` counts replies still to come, not reads still to start, so it reaches zero only
    // at the last reply, when each entry of `stored` is filled.
    if (--write->readsLeft == 0) WriteChildren(write);
  });
}

// The keys of `changes` are views of the names in `write->children`, which the shared write keeps
// alive.
void CloudDatabase::WriteChildren(const WritePtr& write) {
  std::map<std::string_view, WireJson> changes;
  for (std::size_t index = 0; index < write->children.size(); ++index) {
    const ChildTransaction& child = write->children[index];
    if (std::optional<WireJson> changed = child.function(*write->stored[index])) {
      changes.insert_or_assign(child.name, std::move(*changed));
    } else {
      // For a repeated name the last function decides, even by returning nothing: if the first "a"
      // gives 1 and the second nothing, "a" isn't written. Both get the value that was read, not
      // each other's result.
      changes.erase(child.name);
    }
  }
  if (changes.empty()) return Finish(write, {});
  WireJson update = WireJson::Object();
  for (auto& [name, value] : changes) update.Add(std::string(name), std::move(value));
  const HttpRequest patch{.method = "PATCH",
                          .headers = {{"If-Match", write->tag}, {"Content-Type", "application/json"}},
                          .body = update.Dump()};
  // A refusal means that the values read may be old, so the retry starts over from the tag and
  // runs the functions again. Other failures end the write.
  Send(write, patch, [this, write](const HttpResponse& response) {
    if (!response.IsNetworkError() && response.IsSuccess()) return Finish(write, {});
    if (response.status != kPreconditionFailed || ++write->attempts > kMaxAttempts) {
      return Finish(write, FaultOf(response));
    }
    // Somebody else wrote first. A server that always says so is not to be answered as fast as it refuses.
    _scheduler.After(RetryPause(write->attempts - 1), [this, write] { BeginChildTransactions(write); });
  });
}

void CloudDatabase::Continue(const WritePtr& write, const std::string& method, const HttpResponse& response) {
  // Parsed before the status is looked at, because a 412 carries the current value in its body
  // too.
  const std::optional<WireJson> stored = WireJson::Parse(response.body);
  if (response.IsNetworkError() || !stored) return Finish(write, FaultOf(response));
  if (response.IsSuccess() && method == "DELETE")
    return Finish(write, stored->IsNull() ? Outcome() : FaultOf(response));
  if (response.IsSuccess() && method == "PUT") return Finish(write, {});

  // A read, and a write that came too late, both tell what is stored now.
  const std::string tag = FindHeader(response.headers, "ETag");
  const bool tellsValue = response.IsSuccess() || (method == "PUT" && response.status == kPreconditionFailed);
  // The first read makes `attempts` 1 and each refused PUT adds one, so the 25th refusal makes it
  // 26 and ends the write.
  if (!tellsValue || tag.empty() || ++write->attempts > kMaxAttempts) return Finish(write, FaultOf(response));
  const std::optional<WireJson> value = write->function(*stored);
  // A function that returns nothing aborts the transaction, and that counts as completed.
  if (!value) return Finish(write, {});
  HttpRequest put{
      .method = "PUT", .headers = {{"If-Match", tag}, {"Content-Type", "application/json"}}, .body = value->Dump()};
  if (method != "PUT") return Send(write, put);
  // Somebody else wrote first. A server that always says so is not to be answered as fast as it refuses.
  const int refusals = write->attempts - 1;
  // The first refusal finds `attempts` at 2 and waits half a second. The new value is computed
  // before the wait, from the refusal's own body and tag; if the record changes meanwhile, the PUT
  // is refused again.
  _scheduler.After(RetryPause(refusals - 1), [this, write, put = std::move(put)] { Send(write, put); });
}

// The path is released before `done` runs, so `done` may queue another write to it. Canceling also
// comes before `done`, so a write that `done` queues below a removed path is kept.
void CloudDatabase::Finish(const WritePtr& write, const Outcome& outcome) {
  if (std::exchange(write->isFinished, true)) return;
  _busyPaths.erase(write->path);
  if (std::exchange(_isRemoving, false) && outcome.IsCompleted()) CancelWaitingBelow(write->path);
  write->done(outcome);
  StartWaitingWrites();
}

void CloudDatabase::CancelWaitingBelow(const std::string& path) {
  // The added slashes compare whole names: removing "/a" cancels writes to "/a" and "/a/b" but not
  // to "/ab".
  _waiting.remove_if([&](const WritePtr& write) {
    if (write->IsRemoval() || !(write->path + "/").starts_with(path + "/")) return false;
    // Told later, because `done` may queue a write and so change the list while it is being
    // walked.
    _scheduler.Soon([write] { write->done(Outcome::Canceled()); });
    return true;
  });
}

std::string CloudDatabase::AddressOf(const std::string& path, const std::string& idToken,
                                     std::string_view query) const {
  // With `_query` "ns=demo&", path "/a" and query "?print=silent", the address ends in
  // "/a.json?ns=demo&print=silent&auth=" and the token.
  const std::string more = query.empty() ? "" : std::string(query.substr(1)) + "&";
  return _url + path + ".json?" + _query + more + "auth=" + Text::PercentEncode(idToken);
}

ChildListener::ChildListener(CloudDatabase& database, const DatabasePath& path, OnChild onAdded, OnChild onChanged,
                             Admit admit)
    : _database(database),
      _path(Encode(path)),
      _onAdded(std::move(onAdded)),
      _onChanged(std::move(onChanged)),
      _admit(std::move(admit)) {
  Connect();
}

// The stream's callbacks hold `this`, so it must end with the listener. The database has to
// outlive the listener, as it is used here.
ChildListener::~ChildListener() { _database._transport.Cancel(_stream); }

void ChildListener::Connect() {
  _database._auth.WithIdToken(_scheduler.Guard([this](const Outcome& outcome, const std::string& idToken) {
    if (outcome.IsCompleted()) return Open(idToken);
    Reconnect(outcome.IsFaulted() ? outcome.message : "signed out");
  }));
}

void ChildListener::Open(const std::string& idToken) {
  _idToken = idToken;
  // A fresh reader, so that half an event left from the last stream isn't joined to the first
  // bytes of this one.
  _reader = {};
  _saidInStream = {};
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
  for (StreamEvent& event : _reader.Feed(data)) _events.push_back(std::move(event));
  // While a later turn is already due, new events only queue up behind the unfinished one.
  if (!_isTakingLater) TakeEvents();
}

ChildListener::Budget& ChildListener::FrameBudget() {
  // Refilled when the frame number differs from the last one seen; what a frame leaves unused
  // isn't carried over.
  if (std::exchange(_budgetFrame, Clock::Frame()) != Clock::Frame()) _budget = {kChildrenPerFrame, kEventBytesPerFrame};
  return _budget;
}

void ChildListener::TakeEvents() {
  _isTakingLater = false;
  Budget& budget = FrameBudget();
  while (!_events.empty()) {
    const Progress progress = TakeEvent(_events.front(), budget);
    // Reconnect has emptied `_events` by now, so neither the event nor the front of the queue may
    // be touched.
    if (progress == Progress::Ended) return;
    if (progress == Progress::Unfinished) {
      _database._transport.Hold(_stream);
      _isTakingLater = true;
      return _scheduler.Soon([this] { TakeEvents(); });
    }
    _events.pop_front();
    // `_taking` describes the front event only, so it has to go when that event does.
    _taking = {};
  }
  _database._transport.Resume(_stream);
}

ChildListener::Progress ChildListener::TakeEvent(const StreamEvent& event, Budget& budget) {
  if (event.name == "auth_revoked") _database._auth.RejectIdToken(_idToken);
  if (event.name == "auth_revoked" || event.name == "cancel") return Reconnect("the server ended the listening");
  if (event.name != "put" && event.name != "patch") return Progress::Done;
  if (event.droppedBytes > 0) {
    Drop(Dropped::HugeEvent,
         fmt::format("The cloud sent a {} of {} bytes, over the {} that an event may have; it is dropped", event.name,
                     event.droppedBytes, EventStreamReader::kLargestEventBytes));
    return Progress::Done;
  }
  // Both must be above zero, as Apply takes one from `children` without a check and an unsigned
  // zero would wrap around.
  if (budget.children == 0 || budget.bytes == 0) return Progress::Unfinished;
  // The whole change is looked through before any of it is taken, but only its path is parsed then.
  if (!_taking.change) _taking.change.emplace(event.data);
  if (!_taking.isRead) {
    // "path" and "data" are members of the event, not children, so they use up bytes but none of
    // the frame's children.
    std::size_t anyCount = std::numeric_limits<std::size_t>::max();
    const Progress progress = TakeMembers(*_taking.change, budget.bytes, anyCount, [this] {
      const std::string& key = _taking.change->Key();
      if (key == "data") _taking.data = _taking.change->Value();
      if (key != "path") return;
      const std::optional<WireJson> path = WireJson::Parse(_taking.change->Value());
      _taking.isPathRead = path.has_value();
      _taking.path = path ? path->Text() : std::string();
    });
    if (progress != Progress::Done) return progress;
    _taking.isRead = true;
  }
  if (_taking.isPathRead && !_taking.path.starts_with('/')) return Reconnect("the server's event makes no sense");
  if (!_soundSince) _soundSince = Clock::PreciseUnscaledTime();
  return Apply(event.name, budget);
}

ChildListener::Progress ChildListener::Apply(const std::string& kind, Budget& budget) {
  const std::string_view data = _taking.data;
  const std::size_t first = data.find_first_not_of(" \t\r\n");
  const bool isTop = _taking.isPathRead && _taking.path == "/";
  const bool isRecord = isTop && first != std::string_view::npos && data[first] == '{';
  if (!isRecord) {
    // A single value is parsed in one go and may exceed what is left, so the subtraction stops at
    // zero.
    budget.bytes -= std::min(budget.bytes, data.size());
    --budget.children;
    // A record that is anything but an object has no children.
    if (isTop && kind == "put") _children.clear();
    if (isTop) return Progress::Done;
    // A path that isn't JSON is a child whose key isn't.
    const std::string path = _taking.isPathRead ? _taking.path.substr(1) + (kind == "put" ? "" : "/") : "";
    // A put to "/a/b" gives "a/b". A patch to "/a" gives "a/", whose slash tells Store that the
    // change lies inside the child.
    TakeChild(_taking.isPathRead ? &path : nullptr, data);
    return Progress::Done;
  }
  if (!_taking.children) {
    _taking.children.emplace(data);
    // Done once per event, though Apply may run for it over several frames. If a and c were known
    // and the put names a and b, then a is moved back and compared, b is added, and c is forgotten
    // at the end.
    if (kind == "put") _unnamed = std::exchange(_children, {});
  }
  const Progress progress = TakeMembers(*_taking.children, budget.bytes, budget.children, [this] {
    TakeChild(_taking.children->IsKeyRead() ? &_taking.children->Key() : nullptr, _taking.children->Value());
  });
  if (progress == Progress::Done) _unnamed.clear();
  return progress;
}

ChildListener::Progress ChildListener::TakeMembers(WireJsonMembers& members, std::size_t& bytes, std::size_t& count,
                                                   const std::function<void()>& take) {
  for (; count > 0; --count) {
    switch (members.Next(bytes)) {
      case WireJsonMembers::Step::Member:
        take();
        continue;
      case WireJsonMembers::Step::Faulty:
        // Reconnect resets `_taking`, which holds `members`, so nothing here may use `members`
        // afterwards.
        return Reconnect("the server's event makes no sense");
      case WireJsonMembers::Step::Unfinished:
        return Progress::Unfinished;
      case WireJsonMembers::Step::End:
        return Progress::Done;
    }
  }
  return Progress::Unfinished;
}

void ChildListener::TakeChild(const std::string* path, std::string_view value) {
  const std::size_t bytes = (path ? path->size() : 0) + value.size();
  // Checked before the parsing, whose cost it bounds. Key and value count together.
  if (bytes > kLargestChildBytes) {
    return Drop(
        Dropped::HugeChild,
        fmt::format("The cloud record holds a child of {} bytes, over the {} that one may have; such are dropped",
                    bytes, kLargestChildBytes));
  }
  const std::optional<WireJson> json = value.empty() ? WireJson() : WireJson::Parse(value);
  if (!path || !json) return Drop(Dropped::Unfit, kUnfitLine);
  Store(*path, *json);
}

void ChildListener::Store(const std::string& path, const WireJson& value) {
  // A change deeper down makes the child a nested record; what is in it is not followed.
  const size_t slash = path.find('/');
  // For "a/b" the event has key "a" and an empty object, even when the value is null, as the loss
  // of something inside doesn't remove the child.
  ChildEvent event{.key = path.substr(0, slash), .value = slash == std::string::npos ? value : WireJson::Object()};
  if (auto unnamed = _unnamed.extract(event.key)) _children.insert(std::move(unnamed));
  if (event.value.IsNull()) {
    _children.erase(event.key);
    return;
  }
  if (_admit) {
    std::optional<WireJson> admitted = _admit(event.key, event.value);
    // The child's last reported text, if it has one, stays, and a new child leaves no entry.
    if (!admitted) return Drop(Dropped::Unfit, kUnfitLine);
    event.value = std::move(*admitted);
  }
  const std::string text = event.value.Dump();
  const auto [child, isNew] = _children.try_emplace(event.key);
  // The text is compared after `_admit`, so a change that it filters out isn't reported. A new
  // entry starts empty, which no JSON text is, so a new child is always reported.
  if (std::exchange(child->second, text) != text) (isNew ? _onAdded : _onChanged)(event);
}

void ChildListener::Drop(Dropped kind, std::string_view line) {
  ++_droppedCount;
  if (_saidInStream[static_cast<std::size_t>(kind)].IsDue()) Log::Warning("{}", line);
}

ChildListener::Progress ChildListener::Reconnect(const std::string& reason) {
  _database._transport.Cancel(_stream);
  // What an unfinished put hasn't named yet stays as it was.
  _children.merge(_unnamed);
  _unnamed.clear();
  _events.clear();
  _taking = {};
  // `_soundSince` is cleared however long the stream lasted. Only one that made sense for 30
  // seconds resets the count, so the next pause is half a second again.
  if (_soundSince &&
      Clock::PreciseUnscaledTime() - *std::exchange(_soundSince, std::nullopt) >= kLastingStreamSeconds) {
    _failures = 0;
  }
  _scheduler.After(RetryPause(_failures++), [this] { Connect(); });
  // Reported last, when the listener's state is settled and the next try is scheduled.
  _onChanged({.error = reason});
  return Progress::Ended;
}

}  // namespace Kelvane::sdk
