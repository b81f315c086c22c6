/*
 * Plays the cloud inside the process: HTTP exchanges are answered from a SQLite file instead of
 * the network. The transport normally queues exchanges for one worker thread, which passes them to
 * EmbeddedCloud; Serve there opens the storage on first need, and Route sends each request to the
 * accounts or to the records. Records are children kept per account, and a successful write is
 * also sent as an event to that account's listeners. Requests run one at a time under the cloud's
 * lock, which guards the storage and the listeners.
 */
#include "platform/sdk/embedded/EmbeddedCloud.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include <fmt/format.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Url.h"
#include "platform/sdk/Tokens.h"
#include "platform/sdk/cloud/CloudDatabase.h"
#include "platform/sdk/embedded/EmbeddedAccounts.h"

namespace Kelvane::sdk {
namespace {

constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS records (
    account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE, key TEXT, value TEXT, PRIMARY KEY (account, key));
  CREATE TABLE IF NOT EXISTS revisions (account TEXT PRIMARY KEY, revision INTEGER NOT NULL);
)";

constexpr std::string_view kAccountsPrefix = "/v1/";
constexpr std::string_view kRecordsPrefix = "/Users/";
constexpr std::string_view kRecordsSuffix = ".json";

HttpResponse Refuse(int status, std::string_view reason) {
  return {.status = status, .body = WireJson::Object({{"error", reason}}).Dump()};
}

// Hashes the JSON text. A missing child reads as null and so has a tag too, which lets a writer
// insist that it is still missing.
std::string TagOf(const WireJson& value) { return Sha256Hex(value.Dump()); }

HttpResponse Reply(int status, const WireJson& value, std::string tag = {}) {
  return {.status = status, .headers = {{"ETag", tag.empty() ? TagOf(value) : tag}}, .body = value.Dump()};
}

// One server-sent event, ended by the blank line. Key "coins" gives the path "/coins", and an
// empty key gives "/", the whole record.
std::string Event(std::string_view kind, const std::string& key, const WireJson& value) {
  return fmt::format("event: {}\ndata: {}\n\n", kind, WireJson::Object({{"path", "/" + key}, {"data", value}}).Dump());
}

/// The children that an update of a record names, or nothing when it names no child, or names something else.
std::optional<WireJson> ParseUpdate(const std::string& body) {
  std::optional<WireJson> update = WireJson::Parse(body);
  if (!update || !update->IsObject() || update->Fields().empty()) return std::nullopt;
  const auto isChild = [](const auto& member) { return IsChildName(member.first); };
  return std::ranges::all_of(update->Fields(), isChild) ? update : std::nullopt;
}

class EmbeddedTransport final : public HttpTransport {
 public:
  explicit EmbeddedTransport(std::filesystem::path file) : _cloud(std::move(file)) {}

 private:
  void Begin(std::shared_ptr<HttpExchange> exchange) override {
    if (EmbeddedCloud::isRepeatable) return Serve(exchange);
    const std::lock_guard lock(_mutex);
    _waiting.push_back(std::move(exchange));
    _arrival.notify_one();
  }

  void Run(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    // The wait also returns true when a stop comes with exchanges still queued, hence the second
    // test, which ends the thread without serving them.
    while (_arrival.wait(lock, stop, [this] { return !_waiting.empty(); }) && !stop.stop_requested()) {
      const auto exchange = std::move(_waiting.front());
      _waiting.pop_front();
      // Unlocked while serving, so that Begin can queue more without waiting for the database.
      lock.unlock();
      Serve(exchange);
      lock.lock();
    }
  }

  void Serve(const std::shared_ptr<HttpExchange>& exchange) {
    if (!exchange->isStream) return exchange->Finish(_cloud.Answer(exchange->request));
    // An accepted stream isn't finished here: the sink stays with the cloud, keeps the exchange
    // alive and delivers later events. Once the exchange is canceled it returns false, and the
    // cloud lets go of it at the next event for the account.
    HttpResponse response = _cloud.Listen(exchange->request, [exchange](const std::string& data) {
      exchange->Deliver(data);
      return !exchange->IsCanceled();
    });
    if (!response.IsSuccess()) exchange->Finish(std::move(response));
  }

  EmbeddedCloud _cloud;
  std::mutex _mutex;
  std::condition_variable_any _arrival;
  std::deque<std::shared_ptr<HttpExchange>> _waiting;
  // Last, so that the thread has ended before anything that it uses goes.
  std::jthread _thread{[this](const std::stop_token& stop) { Run(stop); }};
};

}  // namespace

struct EmbeddedCloud::Storage {
  // Both members are built before this body runs, accounts after database, so the accounts table
  // that records refers to is already there.
  explicit Storage(const std::filesystem::path& file) : database(file) { database.RunScript(kSchema); }

  Sqlite database;
  EmbeddedAccounts accounts{database};
};

EmbeddedCloud::EmbeddedCloud(std::filesystem::path file) : _file(std::move(file)) {}

EmbeddedCloud::~EmbeddedCloud() = default;

HttpResponse EmbeddedCloud::Serve(const HttpRequest& request, const StreamSink& sink) {
  const std::lock_guard lock(_mutex);
  try {
    // A failed opening leaves _storage empty, so the next request tries again, though the message
    // below is logged just once.
    if (!_storage) _storage = OpenStorage();
    return Route(request, sink);
  } catch (const Sqlite::Error& error) {
    if (!_storage && !_hasToldOfNoStorage) {
      Log::Error("The embedded cloud's database {} can't be opened ({}), so progress isn't mirrored.", _file.string(),
                 error.what());
      _hasToldOfNoStorage = true;
    }
    return {.status = 503, .networkError = fmt::format("{}: {}", _file.string(), error.what())};
  }
}

// Whatever keeps the database from opening, or from serving its first use, lies with its files unless it passes.
std::unique_ptr<EmbeddedCloud::Storage> EmbeddedCloud::OpenStorage() {
  try {
    return std::make_unique<Storage>(_file);
  } catch (const Sqlite::Error& error) {
    // Once, so that a folder where every new database fails doesn't fill up with them.
    if (error.IsPassing() || _hasKeptAside) throw;
    _hasKeptAside = true;
    // Moved rather than removed, so that whatever they held can still be looked at. A companion left behind would be
    // taken up by the new database, so none is started unless all of them have gone.
    const Files::Kept kept = Files::MoveBeside(_file, "damaged", Sqlite::kCompanionSuffixes);
    if (kept.error) {
      Log::Error("The embedded cloud's database {} can't be opened ({}) nor kept aside ({}).", _file.string(),
                 error.what(), kept.error.message());
      throw;
    }
    Log::Error("The embedded cloud's database {} can't be opened ({}). It is kept as {}, and a new one is started.",
               _file.string(), error.what(), kept.aside.filename().string());
  }
  // Outside the try: if the new database fails as well, the error goes to Serve.
  return std::make_unique<Storage>(_file);
}

HttpResponse EmbeddedCloud::Route(const HttpRequest& request, const StreamSink& sink) {
  const Url url = Url::Parse(request.url).value_or(Url());
  std::string_view path = url.path;
  if (path.starts_with(kAccountsPrefix) && request.method == "POST" && !sink) {
    return _storage->accounts.Answer(path.substr(kAccountsPrefix.size()), request.body);
  }
  if (!path.starts_with(kRecordsPrefix) || !path.ends_with(kRecordsSuffix)) return Refuse(401, "Permission denied");
  path.remove_prefix(kRecordsPrefix.size());
  path.remove_suffix(kRecordsSuffix.size());

  // Split before decoding, so an encoded slash doesn't divide. "/Users/ab12/coins.json" gives
  // account "ab12" and key "coins"; "/Users/ab12.json" gives no key, which means the whole record.
  const size_t slash = path.find('/');
  const bool hasKey = slash != std::string_view::npos;
  const Place place{Text::PercentDecode(path.substr(0, slash)),
                    hasKey ? Text::PercentDecode(path.substr(slash + 1)) : ""};
  const std::string account = _storage->accounts.AccountOf(DecodeForm(url.query)["auth"]);
  // An empty account must be refused by itself, or a request without a valid token would match a
  // path with an empty account name.
  if (account.empty() || account != place.account) return Refuse(401, "Permission denied");
  if (hasKey && (sink || !IsChildName(place.key))) return Refuse(400, "Invalid path");
  return sink ? Subscribe(place, sink) : Access(place, request, DecodeForm(url.query)["print"] == "silent");
}

HttpResponse EmbeddedCloud::Access(const Place& place, const HttpRequest& request, bool isSilent) {
  // A record's tag is its revision, so that no write of a few children must read all the others.
  const bool isRecord = place.key.empty();
  // For a record the argument is ignored, so callers may pass null instead of reading all the
  // children first.
  const auto tagOf = [&](const WireJson& value) { return isRecord ? RecordTag(place.account) : TagOf(value); };
  if (request.method == "GET" && isSilent) return {.status = 204, .headers = {{"ETag", tagOf({})}}};
  if (request.method == "GET") {
    const WireJson stored = Read(place);
    return Reply(200, stored, tagOf(stored));
  }

  std::optional<WireJson> value;
  // A DELETE carries null as its value. Combinations not named here, such as PUT on a whole
  // record, leave no value and get 400.
  if (request.method == "DELETE") value.emplace();
  if (request.method == "PUT" && !isRecord) value = WireJson::Parse(request.body);
  // Changes that belong together: all of them are stored, or none.
  const bool isUpdate = request.method == "PATCH" && isRecord;
  if (isUpdate) value = ParseUpdate(request.body);
  if (!value) return Refuse(400, "Invalid request");

  HttpResponse response;
  _storage->database.Atomically([&] {
    const std::string expectedTag = FindHeader(request.headers, "If-Match");
    const std::optional<WireJson> stored = isRecord ? std::nullopt : std::optional(Read(place));
    // Compared in the same transaction as the write, so nothing can change in between. If "r3" is
    // expected and the record is at "r4", nothing is written, and the 412 brings the current value
    // and tag for another try.
    if (!expectedTag.empty() && expectedTag != tagOf(stored.value_or(WireJson()))) {
      const WireJson now = stored ? *stored : Read(place);
      response = Reply(412, now, tagOf(now));
      return;
    }
    if (isUpdate) {
      // Each child raises the revision by one: three children take "r4" to "r7".
      for (const auto& [key, child] : value->Fields()) Write({place.account, key}, child);
    } else {
      Write(place, *value);
    }
    response = Reply(200, *value);
  });
  // Told after the transaction, so no listener hears of a write that was undone. The account is
  // compared first, so other accounts' sinks aren't called; a sink that returns false is removed.
  if (response.IsSuccess()) {
    const std::string event = Event(isUpdate ? "patch" : "put", place.key, *value);
    std::erase_if(_listeners, [&](const Listener& each) { return each.account == place.account && !each.sink(event); });
  }
  return response;
}

HttpResponse EmbeddedCloud::Subscribe(const Place& place, const StreamSink& sink) {
  // The whole record goes first. The lock held by Serve keeps writes from slipping in between this
  // event and the registration.
  if (sink(Event("put", "", Read(place)))) _listeners.push_back({place.account, sink});
  return {.status = 200};
}

WireJson EmbeddedCloud::Read(const Place& place) {
  Sqlite& database = _storage->database;
  if (!place.key.empty()) {
    return WireJson::ParseOrNull(
        database.Value("SELECT value FROM records WHERE account = ? AND key = ?", {place.account, place.key}));
  }
  WireJson record;
  for (const Sqlite::Row& row : database.Run("SELECT key, value FROM records WHERE account = ?", {place.account})) {
    record.Add(row[0], WireJson::ParseOrNull(row[1]));
  }
  return record;
}

std::string EmbeddedCloud::RecordTag(const std::string& account) {
  const std::string revision = _storage->database.Value("SELECT revision FROM revisions WHERE account = ?", {account});
  return "r" + (revision.empty() ? "0" : revision);
}

// Must run inside the caller's transaction, so that the revision and the rows change together. An
// empty key clears the record whatever the value, and a child set to null is deleted. The
// revision's row is kept even then, so a cleared record doesn't fall back to an earlier tag.
void EmbeddedCloud::Write(const Place& place, const WireJson& value) {
  Sqlite& database = _storage->database;
  database.Run("INSERT INTO revisions VALUES (?, 1) ON CONFLICT (account) DO UPDATE SET revision = revision + 1",
               {place.account});
  if (place.key.empty()) {
    database.Run("DELETE FROM records WHERE account = ?", {place.account});
  } else if (value.IsNull()) {
    database.Run("DELETE FROM records WHERE account = ? AND key = ?", {place.account, place.key});
  } else {
    database.Run("INSERT OR REPLACE INTO records VALUES (?, ?, ?)", {place.account, place.key, value.Dump()});
  }
}

std::unique_ptr<HttpTransport> MakeEmbeddedTransport(std::filesystem::path file) {
  return std::make_unique<EmbeddedTransport>(std::move(file));
}

}  // namespace Kelvane::sdk
