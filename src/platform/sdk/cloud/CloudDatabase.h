// The cloud database, over the Realtime Database REST protocol: transactions, removal and child events.
#pragma once

#include <array>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/SayOnce.h"
#include "platform/net/EventStream.h"
#include "platform/sdk/cloud/CloudAuth.h"

namespace Kelvane::sdk {

/// Whether the database allows the text as the name of a child.
bool IsChildName(std::string_view name);

/// The names from the root down to a value.
using DatabasePath = std::vector<std::string>;

struct ChildEvent {
  /// Not empty when the listening has been interrupted; there is no child then.
  std::string error;
  std::string key;
  WireJson value;
};

/// Main thread only. It acts as the current user of the account that it is given.
class CloudDatabase {
 public:
  /// Gets the stored value (null when there is none) and returns the one to write, or nothing to abort. It runs
  /// again whenever somebody else has written first.
  using TransactionFunction = std::function<std::optional<WireJson>(const WireJson& stored)>;

  /// The query of `url`, if it has one, goes with every request.
  CloudDatabase(HttpTransport& transport, CloudAuth& auth, const std::string& url);

  /// The longest that a transaction waits in all between its tries, when every write of it comes too late.
  static double LongestRetryingSeconds();

  /// Transactions on one path run one after the other, in the order of the calls.
  void RunTransaction(const DatabasePath& path, TransactionFunction function, Completion done);

  /// A child of a record, and what to write there.
  struct ChildTransaction {
    std::string name;
    TransactionFunction function;
  };
  /// One transaction on the record at `path` for changes that belong together, so that the record takes all of them
  /// or none. Each function gets its child's stored value; what they return is written in one update, which is refused
  /// and tried again as a whole when anything in the record changed since the children were read. Only the children
  /// named are read, however large the record. Of a name that repeats, the last counts.
  void RunTransactions(const DatabasePath& path, std::vector<ChildTransaction> children, Completion done);
  /// Waits for the writes on their way. When it succeeds, the writes below the path that were still waiting end as
  /// canceled, so that nothing old comes back.
  void Remove(const DatabasePath& path, Completion done);

 private:
  friend class ChildListener;
  struct Write {
    std::string path;
    /// Empty for a removal and for the transactions on the children of a record.
    TransactionFunction function;
    std::vector<ChildTransaction> children;
    Completion done;
    int attempts = 0;
    bool isFinished = false;
    /// Where the transactions on the children are: the record's tag when they began, and what has been read.
    std::string tag;
    std::vector<std::optional<WireJson>> stored;
    std::size_t readsStarted = 0;
    std::size_t readsLeft = 0;

    [[nodiscard]] bool IsRemoval() const { return !function && children.empty(); }
  };
  using WritePtr = std::shared_ptr<Write>;
  using OnResponse = std::function<void(const HttpResponse&)>;

  void Enqueue(const DatabasePath& path, Write write);
  void StartWaitingWrites();
  /// A request without a `url` goes to the write's path; one with a `url` to that path and query.
  void Send(const WritePtr& write, const HttpRequest& request, const OnResponse& then, bool mayRenewToken = true);
  void Send(const WritePtr& write, const HttpRequest& request);
  void Continue(const WritePtr& write, const std::string& method, const HttpResponse& response);
  void BeginChildTransactions(const WritePtr& write);
  void ReadNextChild(const WritePtr& write);
  void WriteChildren(const WritePtr& write);
  void Finish(const WritePtr& write, const Outcome& outcome);
  void CancelWaitingBelow(const std::string& path);
  std::string AddressOf(const std::string& path, const std::string& idToken, std::string_view query = {}) const;

  HttpTransport& _transport;
  CloudAuth& _auth;
  std::string _url;
  /// Empty, or ending in "&".
  std::string _query;
  std::list<WritePtr> _waiting;
  std::set<std::string> _busyPaths;
  bool _isRemoving = false;
  Scheduler _scheduler;
};

/// Reports the children of a path for as long as it lives: those stored at first as added, and then what changes.
/// A dropped stream is opened again, and only what changed meanwhile is reported. Removals aren't reported.
///
/// Each frame takes only so many children of the events, in their order, however the events and their pieces come;
/// the stream waits meanwhile, so that a huge record neither holds up a frame nor lets the server send ever more. A
/// child that is too large to be read in a frame, isn't JSON or has no place here is dropped alone, and so is an event
/// too large to be kept: every other child arrives, and the log has a line.
class ChildListener {
 public:
  /// It may not destroy the listener.
  using OnChild = std::function<void(const ChildEvent&)>;
  /// The value to report for a child, or nothing when it has no place to go.
  using Admit = std::function<std::optional<WireJson>(const std::string& key, const WireJson& value)>;

  /// The most that one child of an event may take, in JSON.
  static constexpr std::size_t kLargestChildBytes = 64 << 10;

  /// Children that `admit` refuses or that aren't JSON, and children over `kLargestChildBytes`, are neither reported
  /// nor remembered, so a server can't grow the listener. Each stream logs the first drop of each kind.
  ChildListener(CloudDatabase& database, const DatabasePath& path, OnChild onAdded, OnChild onChanged,
                Admit admit = nullptr);
  ChildListener(const ChildListener&) = delete;
  ChildListener& operator=(const ChildListener&) = delete;
  ~ChildListener();

  /// How many children and events have been dropped.
  std::uint64_t DroppedCount() const { return _droppedCount; }

 private:
  void Connect();
  void Open(const std::string& idToken);
  /// How much of an event a frame has left to take.
  struct Budget {
    std::size_t children;
    std::size_t bytes;
  };
  enum class Progress { Done, Unfinished, Ended };
  enum class Dropped : std::uint8_t { Unfit, HugeChild, HugeEvent, Count };
  /// How far the first of the events has been taken.
  struct Taking {
    std::optional<WireJsonMembers> change;
    bool isRead = false;
    std::string path;
    /// Whether the path's text is JSON; it may name a child all the same.
    bool isPathRead = true;
    std::string_view data;
    std::optional<WireJsonMembers> children;
  };

  void Take(std::string_view data);
  void TakeEvents();
  /// What is left of this frame's share, which all events and all pieces of the stream draw on.
  Budget& FrameBudget();
  Progress TakeEvent(const StreamEvent& event, Budget& budget);
  Progress Apply(const std::string& kind, Budget& budget);
  /// Hands each member to `take` until the object ends or `count` or `bytes` does. An object that goes wrong ends the
  /// stream.
  Progress TakeMembers(WireJsonMembers& members, std::size_t& bytes, std::size_t& count,
                       const std::function<void()>& take);
  /// Reports the child at `path`, which is null when its key isn't JSON, with the value that `value` spells, or drops
  /// it alone.
  void TakeChild(const std::string* path, std::string_view value);
  void Store(const std::string& path, const WireJson& value);
  /// Counts what is not taken, and logs the first of its kind in this stream.
  void Drop(Dropped kind, std::string_view line);
  Progress Reconnect(const std::string& reason);

  CloudDatabase& _database;
  std::string _path;
  OnChild _onAdded;
  OnChild _onChanged;
  Admit _admit;
  /// The children as last reported, in JSON.
  std::map<std::string, std::string> _children;
  /// While a put of the whole record is taken, the children that it hasn't named yet.
  std::map<std::string, std::string> _unnamed;
  EventStreamReader _reader;
  /// The events that have arrived and are not yet taken, and how far the first one is.
  std::deque<StreamEvent> _events;
  Taking _taking;
  bool _isTakingLater = false;
  Budget _budget{};
  std::uint64_t _budgetFrame = ~std::uint64_t{0};
  std::string _idToken;
  HttpTransport::CallId _stream = 0;
  int _failures = 0;
  /// When the open stream first made sense; the failures are forgotten once a stream has lasted.
  std::optional<double> _soundSince;
  std::uint64_t _droppedCount = 0;
  std::array<SayOnce<>, static_cast<std::size_t>(Dropped::Count)> _saidInStream;
  Scheduler _scheduler;
};

}  // namespace Kelvane::sdk
