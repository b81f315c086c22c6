// The stand-ins that this machine runs on, since the vendors' libraries don't exist for it.
#pragma once

#include <filesystem>
#include <set>

#include "platform/core/SayOnce.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/sdk/MessagingClient.h"
#include "platform/sdk/local/LocalAds.h"
#include "platform/sdk/local/LocalSignIns.h"

namespace Kelvane::sdk {

/// Writes one line of JSON an event to a file in the data folder, so that nothing leaves the machine.
/// A full file becomes "<name>.old", in place of whatever had that name before.
class LocalAnalytics final : public AnalyticsClient {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 256 << 10;
  /// Every line carries it.
  static constexpr std::size_t kMaxUserIdBytes = 1 << 10;

  explicit LocalAnalytics(std::string fileName) : _fileName(std::move(fileName)) {}

  std::filesystem::path File() const;
  /// One too long is left out of the events, and that is logged.
  void SetUserId(const std::string& userId) override;
  void LogEvent(std::string_view name, const AnalyticsData& data) override;

 private:
  std::string _fileName;
  std::string _userId;
  SayOnce<> _rotationFailure;
};

/// Nothing arrives but what is delivered to it by hand.
class LocalMessaging final : public MessagingClient, public StandIn {
 public:
  std::set<std::string> topics;

  void Deliver(const PushMessage& message);
  void DeliverLink(const std::string& url);

  void RequestPermission(Completion done) override { Reply(std::move(done)); }
  void Subscribe(const std::string& topic, Completion done) override;
  void Unsubscribe(const std::string& topic, Completion done) override;
};

struct StandIns {
  static StandIns& Instance();

  LocalFacebook facebook;
  LocalGoogleSignIn googleSignIn;
  LocalPlayGames playGames;
  LocalGameCenter gameCenter;
  LocalAds ads;
  LocalMessaging messaging;
  LocalAnalytics analytics{"Analytics.jsonl"};
  LocalAnalytics cloudAnalytics{"CloudAnalytics.jsonl"};
};

}  // namespace Kelvane::sdk
