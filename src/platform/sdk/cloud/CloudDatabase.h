// The cloud database, over the Realtime Database REST protocol: transactions, removal and child events.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>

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

  /// Transactions on one path run one after the other, in the order of the calls.
  void RunTransaction(const DatabasePath& path, TransactionFunction function, Completion done);
  /// Waits for the writes on their way. When it succeeds, the writes below the path that were still waiting end as
  /// canceled, so that nothing old comes back.
  void Remove(const DatabasePath& path, Completion done);

 private:
  friend class ChildListener;
  struct Write {
    std::string path;
    /// Empty for a removal.
    TransactionFunction function;
    Completion done;
    int attempts = 0;
  };
  using WritePtr = std::shared_ptr<Write>;

  void Enqueue(const DatabasePath& path, Write write);
  void StartWaitingWrites();
  void Send(const WritePtr& write, const HttpRequest& request, bool mayRenewToken = true);
  void Continue(const WritePtr& write, const std::string& method, const HttpResponse& response);
  void Finish(const WritePtr& write, const Outcome& outcome);
  void CancelWaitingBelow(const std::string& path);
  std::string AddressOf(const std::string& path, const std::string& idToken) const;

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
class ChildListener {
 public:
  /// It may not destroy the listener.
  using OnChild = std::function<void(const ChildEvent&)>;
  /// Whether a child of that name has a place to go.
  using IsWanted = std::function<bool(const std::string& key)>;

  /// Children that `isWanted` refuses are neither reported nor remembered, so a server can't grow the listener. Each
  /// stream logs the first of them.
  ChildListener(CloudDatabase& database, const DatabasePath& path, OnChild onAdded, OnChild onChanged,
                IsWanted isWanted = nullptr);
  ChildListener(const ChildListener&) = delete;
  ChildListener& operator=(const ChildListener&) = delete;
  ~ChildListener();

  /// How many children `isWanted` has refused.
  std::uint64_t DroppedCount() const { return _droppedCount; }

 private:
  void Connect();
  void Open(const std::string& idToken);
  void Take(std::string_view data);
  void Apply(const std::string& kind, const WireJson& change);
  void Store(const std::string& path, const WireJson& value);
  void Reconnect(const std::string& reason);

  CloudDatabase& _database;
  std::string _path;
  OnChild _onAdded;
  OnChild _onChanged;
  IsWanted _isWanted;
  /// The children as last reported, in JSON.
  std::map<std::string, std::string> _children;
  EventStreamReader _reader;
  std::string _idToken;
  HttpTransport::CallId _stream = 0;
  int _failures = 0;
  /// When the open stream first made sense; the failures are forgotten once a stream has lasted.
  std::optional<double> _soundSince;
  std::uint64_t _droppedCount = 0;
  bool _isDroppingInStream = false;
  Scheduler _scheduler;
};

}  // namespace Kelvane::sdk
