/*
 * Writes analytics events to local logs of limited size, and passes push messages and links fed in
 * by hand to their handlers. Each event becomes one line of JSON; when it would overfill the log,
 * the log is moved aside first, and if that fails the event is dropped. Topics change only when
 * Reply gives a completed outcome.
 */
#include "platform/sdk/local/StandIns.h"

#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Immortal.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/sdk/WireJson.h"

namespace Kelvane::sdk {
namespace {

struct ToJson {
  WireJson operator()(std::monostate) const { return {}; }
  WireJson operator()(std::int32_t value) const { return std::int64_t{value}; }
  WireJson operator()(const auto& value) const { return WireJson(value); }
};

}  // namespace

std::filesystem::path LocalAnalytics::File() const { return Device::DataFolder() / _fileName; }

void LocalAnalytics::SetUserId(const std::string& userId) {
  // An id of exactly 1024 bytes is kept, and one of 1025 becomes empty, which also clears any
  // earlier id.
  _userId = userId.size() <= kMaxUserIdBytes ? userId : std::string();
  if (_userId != userId) {
    Log::Error("The analytics user id of {} bytes is longer than the {} allowed; events go into {} without it.",
               userId.size(), kMaxUserIdBytes, File().string());
  }
}

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsData& data) {
  WireJson::Array parameters;
  // Pairs in an array, rather than members of an object, keep the order in which `data` lists
  // them.
  for (const auto& [key, value] : data) parameters.emplace_back(WireJson::Array{key, std::visit(ToJson(), value)});
  WireJson event = WireJson::Object({{"event", name}, {"parameters", WireJson(std::move(parameters))}});
  if (!_userId.empty()) event.Add("user", _userId);
  const std::string line = event.Dump() + "\n";
  // The log is kept to its size however its lines come.
  if (line.size() > kMaxFileBytes) {
    Log::Warning("The event {} of {} bytes is too large for the log {}, so it is dropped.", Text::PercentEncode(name),
                 line.size(), File().string());
    return;
  }

  // An event that can't be written is not worth troubling the player with.
  std::error_code error;
  const std::filesystem::path file = File();
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A missing file sets the error and goes straight on to the append. With 262000 bytes in the
  // log, a line of 144 just fits the 262144 allowed, while one of 145 moves the log first.
  if (!error && size + line.size() > kMaxFileBytes) {
    const std::filesystem::path old = file.string() + ".old";
    if (error = Files::MoveOver(file, old); error) {
      // Once: the events that follow are dropped too, for as long as the log can't be moved.
      if (_rotationFailure.IsDue()) {
        Log::Warning("The log {} is full and can't become {} ({}), so events are dropped.", file.string(),
                     old.filename().string(), error.message());
      }
      return;
    }
  }
  // Reached whenever an event gets past the size check, so a later failure to move the log is told
  // again.
  _rotationFailure.Reset();
  Files::Append(file, line);
}

void LocalMessaging::Deliver(const PushMessage& message) {
  // The handler is looked up on delivery, so one set in the meantime gets the message.
  _scheduler.After(delaySeconds, [this, message] { onMessage(message); });
}

void LocalMessaging::DeliverLink(const std::string& url) {
  _scheduler.After(delaySeconds, [this, url] { onLink(url); });
}

void LocalMessaging::Subscribe(const std::string& topic, Completion done) {
  Reply([this, topic, done](const Outcome& outcome) {
    if (outcome.IsCompleted()) topics.insert(topic);
    done(outcome);
  });
}

void LocalMessaging::Unsubscribe(const std::string& topic, Completion done) {
  Reply([this, topic, done](const Outcome& outcome) {
    if (outcome.IsCompleted()) topics.erase(topic);
    done(outcome);
  });
}

StandIns& StandIns::Instance() { return Immortal<StandIns>(); }

}  // namespace Kelvane::sdk
