// A cloud inside the process: it answers the cloud client's requests from an SQLite file, with no set-up.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "platform/sdk/WireJson.h"

namespace Kelvane::sdk {

/// Its database holds "Users/<account>/<key>", and a token opens only its own account's record. Usable from any
/// thread. The file is opened by the first request; one that can't be opened or used is kept aside with its
/// companions, and a new one started.
class EmbeddedCloud {
 public:
  /// Takes the next piece of an event stream, and returns whether it wants more.
  using StreamSink = std::function<bool(const std::string&)>;

  /// Makes the transport answer before the next frame instead of on its thread, so that a scripted run is repeatable.
  static inline bool isRepeatable = false;

  explicit EmbeddedCloud(std::filesystem::path file);
  ~EmbeddedCloud();

  HttpResponse Answer(const HttpRequest& request) { return Serve(request, nullptr); }
  /// Opens a record's event stream: on success `sink` has had the whole record, and gets each change from then on.
  HttpResponse Listen(const HttpRequest& request, const StreamSink& sink) { return Serve(request, sink); }

 private:
  struct Storage;
  struct Place {
    std::string account;
    /// Empty for the whole record.
    std::string key;
  };
  struct Listener {
    std::string account;
    StreamSink sink;
  };

  HttpResponse Serve(const HttpRequest& request, const StreamSink& sink);
  std::unique_ptr<Storage> OpenStorage();
  HttpResponse Route(const HttpRequest& request, const StreamSink& sink);
  /// A silent read gives only the tag.
  HttpResponse Access(const Place& place, const HttpRequest& request, bool isSilent);
  HttpResponse Subscribe(const Place& place, const StreamSink& sink);
  WireJson Read(const Place& place);
  /// The tag of a whole record: its revision, which every write raises.
  std::string RecordTag(const std::string& account);
  void Write(const Place& place, const WireJson& value);

  std::filesystem::path _file;
  std::mutex _mutex;
  std::unique_ptr<Storage> _storage;
  bool _hasKeptAside = false;
  bool _hasToldOfNoStorage = false;
  std::vector<Listener> _listeners;
};

/// Carries requests to an embedded cloud, on a thread of its own.
std::unique_ptr<HttpTransport> MakeEmbeddedTransport(std::filesystem::path file);

}  // namespace Kelvane::sdk
